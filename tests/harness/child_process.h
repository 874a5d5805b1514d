#pragma once

// A program started by a test or a benchmark, ended (killed) when it goes
// out of scope if it has not ended by itself. No GoogleTest and no window
// in here: the benchmarks use it too.

#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

struct ChildOptions {
    std::vector<std::string> argv; // argv[0] is the program
    bool searchPath = false;       // argv[0] is looked up on PATH
    std::string dir;               // the working directory; empty: ours
    // Set over (or added to) our own environment.
    std::map<std::string, std::string> env;
    // Where its standard error and output go: a file (made or emptied),
    // "/dev/null" to drop them; empty: ours.
    std::string stderrFile;
    std::string stdoutFile;
    bool stdoutToStderr = false; // the output goes where the errors go
    bool stdoutPipe = false;     // the output comes back through output()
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
    // The read end of its standard output with stdoutPipe, else -1.
    int output() const { return m_out; }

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
    bool m_ended = false;
    int m_status = -1;
    rusage m_usage{};
};
