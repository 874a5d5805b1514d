#pragma once

// Programs started by a test or a benchmark: the one way they start one.
// No shell comes in between, so arguments are passed as they are (blanks,
// quotes and letters of any language need no quoting). A child is ended
// (killed) when it goes out of scope if it has not ended by itself. No
// GoogleTest and no window in here: the benchmarks use it too.

#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

struct ChildOptions {
    std::vector<std::string> argv; // argv[0] is the program
    bool searchPath = false;       // argv[0] is looked up on PATH
    std::string dir;               // the working directory; empty: ours
    // Set over (or added to) our own environment; a name without a value
    // is taken out of it.
    std::map<std::string, std::optional<std::string>> env;
    // Where its standard error and output go: a file (made or emptied),
    // "/dev/null" to drop them; empty: ours.
    std::string stderrFile;
    std::string stdoutFile;
    bool stdoutToStderr = false; // the output goes where the errors go
    bool stdoutPipe = false;     // the output comes back through output()
    bool stderrPipe = false;     // the errors come back through errors()
};

class ChildProcess {
public:
    explicit ChildProcess(const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Why it did not start (an errno value), or 0.
    int startError() const { return m_startError; }
    pid_t pid() const { return m_pid; }
    // The read ends of its standard output and error with stdoutPipe and
    // stderrPipe, else -1.
    int output() const { return m_out; }
    int errors() const { return m_err; }

    // Reads its piped output and errors until it has closed both or
    // timeoutMs has passed; answers whether it closed them.
    bool collect(std::string* out, std::string* err, int timeoutMs);
    // Answers its exit status (128 + the signal when a signal ended it), or
    // -1 when it still runs after timeoutMs.
    int waitForExit(int timeoutMs);
    bool running();
    // Sends sig and answers the exit status once it has ended.
    int endWith(int sig);
    // Stops it where it is (SIGSTOP), and answers once it has stopped.
    bool stop();
    // Lets a stopped child go on.
    bool resume();
    // What it used (peak memory in ru_maxrss, ...), once it has ended.
    const rusage& usage() const { return m_usage; }

private:
    void reaped(int status);

    pid_t m_pid = -1;
    int m_startError = 0;
    int m_out = -1;
    int m_err = -1;
    bool m_ended = false;
    int m_status = -1;
    rusage m_usage{};
};

// A program run to its end, and what it wrote on the way.
struct Ran {
    int status = -1;      // its exit status; -1 when it did not start or did not end in time
    int startError = 0;   // why it did not start (an errno value)
    bool timedOut = false; // it was killed when the time was up
    std::string output;   // its standard output
    std::string errors;   // its standard error
    bool ok() const { return status == 0; }
    // How it ended and what it wrote: for a failure's message.
    std::string told() const;
};

// Runs the program with its output and errors captured (whatever options
// say of them), and waits at most timeoutMs for it to end.
Ran runProgram(ChildOptions options, int timeoutMs = 60000);
// The same for a program found on PATH, given with its arguments.
Ran runProgram(const std::vector<std::string>& argv, int timeoutMs = 60000);

// Whether a program of that name is on PATH.
bool onPath(const std::string& program);
