/*
 * Starts a program with posix_spawn, with its environment, working directory and standard output
 * and error set from ChildOptions, and keeps its pid, the read ends of any pipes and, once reaped,
 * its exit status and resource usage. collect drains the pipes with poll, while waitForExit,
 * endWith and running reap the child through wait4. runProgram puts these together: it reads in
 * short slices until both pipes close or the child has ended, then waits out the rest of the time
 * and kills the child when the time is up.
 */
#include "tests/harness/child_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

ChildProcess::ChildProcess(const ChildOptions& options)
{
    // Our environment without any name that options.env mentions, with or without a value; names
    // that have a value are added back below, so a name given with no value ends up absent.
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (!eq || options.env.count(std::string(*e, std::size_t(eq - *e))) == 0)
            envText.emplace_back(*e);
    }
    for (const auto& [name, value] : options.env)
        if (value)
            envText.push_back(name + "=" + *value);
    // env and argv only point into envText and argText, so those strings must outlive the spawn
    // call.
    std::vector<char*> env;
    for (std::string& e : envText)
        env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> argText = options.argv;
    std::vector<char*> argv;
    for (std::string& a : argText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // An empty argv names no program; the error is set before any pipe is made, so there is
    // nothing to close.
    if (argText.empty()) {
        m_startError = EINVAL;
        return;
    }

    // Close-on-exec, so no other child keeps a pipe open.
    int outEnds[2] = {-1, -1}, errEnds[2] = {-1, -1};
    // If either pipe2 call fails, every end already opened is closed; ends never opened stay -1
    // and are skipped.
    if ((options.stdoutPipe && pipe2(outEnds, O_CLOEXEC) != 0) ||
        (options.stderrPipe && pipe2(errEnds, O_CLOEXEC) != 0)) {
        m_startError = errno;
        for (int fd : {outEnds[0], outEnds[1], errEnds[0], errEnds[1]})
            if (fd >= 0)
                close(fd);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.dir.c_str());
    const int writeNew = O_WRONLY | O_CREAT | O_TRUNC;
    // Standard error is set up before standard output, so with stdoutToStderr the dup2 of 2 onto 1
    // copies the error stream after its own redirection to a file.
    if (options.stderrPipe)
        posix_spawn_file_actions_adddup2(&actions, errEnds[1], 2);
    else if (!options.stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, options.stderrFile.c_str(), writeNew, 0644);
    if (options.stdoutPipe)
        posix_spawn_file_actions_adddup2(&actions, outEnds[1], 1);
    else if (options.stdoutToStderr)
        posix_spawn_file_actions_adddup2(&actions, 2, 1);
    else if (!options.stdoutFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, options.stdoutFile.c_str(), writeNew, 0644);
    // posix_spawn answers the error number itself rather than setting errno, so it is kept as it
    // is; 0 means started.
    m_startError = options.searchPath
                       ? posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), env.data())
                       : posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (m_startError != 0)
        m_pid = -1;
    // The parent's copy of each write end is closed, so the read end reports end of file once the
    // child and anything that inherited the end have closed theirs.
    if (options.stdoutPipe) {
        close(outEnds[1]);
        m_out = outEnds[0];
    }
    if (options.stderrPipe) {
        close(errEnds[1]);
        m_err = errEnds[0];
    }
}

ChildProcess::~ChildProcess()
{
    // A child still running when the object goes is killed and reaped here.
    if (started() && !m_ended)
        endWith(SIGKILL);
    for (int fd : {m_out, m_err})
        if (fd >= 0)
            close(fd);
}

bool ChildProcess::collect(std::string* out, std::string* err, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    struct Stream {
        int fd;
        std::string* text;
        bool open;
    } streams[] = {{m_out, out, m_out >= 0}, {m_err, err, m_err >= 0}};
    for (;;) {
        std::vector<pollfd> fds;
        for (const Stream& s : streams)
            if (s.open)
                fds.push_back({s.fd, POLLIN, 0});
        // Both are closed, or neither was piped.
        if (fds.empty())
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        // With no time left, what is there already is still read.
        const int n = poll(fds.data(), fds.size(), static_cast<int>(std::max<long>(0, left)));
        // n == 0 means the time ran out with nothing to read; an interrupted poll goes round again
        // with the time that is left.
        if (n == 0 || (n < 0 && errno != EINTR))
            return false;
        for (const pollfd& p : fds) {
            // POLLHUP and POLLERR are read too: the read then answers 0 or an error, which closes
            // the stream.
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            for (Stream& s : streams) {
                if (s.fd != p.fd || !s.open)
                    continue;
                char buf[4096];
                // One read of at most 4096 bytes per ready stream per round, so a long output is
                // read over several rounds.
                const ssize_t got = read(s.fd, buf, sizeof buf);
                if (got > 0 && s.text)
                    s.text->append(buf, static_cast<size_t>(got));
                else if (got == 0 || (got < 0 && errno != EINTR))
                    s.open = false;
            }
        }
    }
}

void ChildProcess::reaped(int status)
{
    m_ended = true;
    // An end by signal shows as 128 plus its number: SIGKILL (9) gives 137.
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ChildProcess::waitForExit(int timeoutMs)
{
    if (!started())
        return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Asked at least once, so a zero timeout tells whether it has ended.
    while (!m_ended) {
        int status = 0;
        // WNOHANG asks without blocking, and wait4 also fills m_usage; between asks it sleeps 20
        // ms.
        if (wait4(m_pid, &status, WNOHANG, &m_usage) == m_pid)
            reaped(status);
        else if (std::chrono::steady_clock::now() >= end)
            return -1;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_status;
}

bool ChildProcess::running()
{
    // A zero timeout asks once without waiting, and reaps the child if it has ended.
    return started() && waitForExit(0) == -1;
}

int ChildProcess::endWith(int sig)
{
    if (!started() || m_ended)
        return m_status;
    kill(m_pid, sig);
    int status = 0;
    pid_t got;
    // Blocks until the child is reaped, and asks again when a signal interrupts the wait.
    while ((got = wait4(m_pid, &status, 0, &m_usage)) == -1 && errno == EINTR) {
    }
    if (got == m_pid)
        reaped(status);
    return m_status;
}

bool ChildProcess::stop()
{
    int status = 0;
    // WUNTRACED makes waitpid report the stop, so true comes only once the child is actually
    // stopped.
    return started() && !m_ended && kill(m_pid, SIGSTOP) == 0 &&
           waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status);
}

bool ChildProcess::resume()
{
    return started() && !m_ended && kill(m_pid, SIGCONT) == 0;
}

std::string Ran::told() const
{
    // A start failure outranks a timeout, which outranks the status.
    std::string text = startError != 0 ? std::string("did not start: ") + std::strerror(startError)
                       : timedOut       ? std::string("did not end in time")
                                        : "ended with " + std::to_string(status);
    if (!output.empty())
        text += "\noutput:\n" + output;
    if (!errors.empty())
        text += "\nerrors:\n" + errors;
    return text;
}

Ran runProgram(ChildOptions options, int timeoutMs)
{
    // Both pipes are forced on and stdoutToStderr off, whatever the caller set, because the output
    // is to come back in Ran.
    options.stdoutPipe = options.stderrPipe = true;
    options.stdoutToStderr = false;
    // One deadline for the whole run: reading and waiting share timeoutMs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    ChildProcess child(options);
    Ran ran;
    if (!child.started()) {
        ran.startError = child.startError();
        return ran;
    }
    // Until it has ended: a program it left running (a server it started)
    // may keep the pipes open long after.
    while (!child.collect(&ran.output, &ran.errors, 20)) {
        if (!child.running()) {
            // What is already in the pipes is read without waiting; anything a program it left
            // running writes later is not waited for.
            child.collect(&ran.output, &ran.errors, 0);
            break;
        }
        if (std::chrono::steady_clock::now() >= end) {
            ran.timedOut = true;
            child.endWith(SIGKILL);
            return ran;
        }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    // The time that is left goes to waiting for the exit; with none left, the child is asked once.
    ran.status = child.waitForExit(static_cast<int>(std::max<long>(0, left)));
    if (ran.status == -1) {
        ran.timedOut = true;
        child.endWith(SIGKILL);
    }
    return ran;
}

Ran runProgram(const std::vector<std::string>& argv, int timeoutMs)
{
    ChildOptions options;
    options.argv = argv;
    // searchPath lets argv[0] be a bare name that is looked up on PATH.
    options.searchPath = true;
    return runProgram(options, timeoutMs);
}

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // An unset PATH is taken as empty, which the loop reads as one empty entry.
    std::string dirs = path ? path : "";
    size_t from = 0;
    // <= so that an empty last entry after a final colon is still tried.
    while (from <= dirs.size()) {
        const size_t to = std::min(dirs.find(':', from), dirs.size());
        // An empty entry stands for the current directory: "/bin::/usr/bin" tries /bin, then .,
        // then /usr/bin.
        const std::string dir = to > from ? dirs.substr(from, to - from) : ".";
        if (access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        from = to + 1;
    }
    return false;
}
