#include "tests/harness/child_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

ChildProcess::ChildProcess(const ChildOptions& options)
{
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (!eq || options.env.count(std::string(*e, std::size_t(eq - *e))) == 0)
            envText.emplace_back(*e);
    }
    for (const auto& [name, value] : options.env)
        envText.push_back(name + "=" + value);
    std::vector<char*> env;
    for (std::string& e : envText)
        env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> argText = options.argv;
    std::vector<char*> argv;
    for (std::string& a : argText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (argText.empty()) {
        m_startError = EINVAL;
        return;
    }

    // Close-on-exec, so no other child keeps the pipe open.
    int pipeEnds[2] = {-1, -1};
    if (options.stdoutPipe && pipe2(pipeEnds, O_CLOEXEC) != 0) {
        m_startError = errno;
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.dir.c_str());
    const int writeNew = O_WRONLY | O_CREAT | O_TRUNC;
    if (!options.stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, options.stderrFile.c_str(), writeNew, 0644);
    if (options.stdoutPipe)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    else if (options.stdoutToStderr)
        posix_spawn_file_actions_adddup2(&actions, 2, 1);
    else if (!options.stdoutFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, options.stdoutFile.c_str(), writeNew, 0644);
    m_startError = options.searchPath
                       ? posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), env.data())
                       : posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (m_startError != 0)
        m_pid = -1;
    if (options.stdoutPipe) {
        close(pipeEnds[1]);
        m_out = pipeEnds[0];
    }
}

ChildProcess::~ChildProcess()
{
    if (started() && !m_ended)
        endWith(SIGKILL);
    if (m_out >= 0)
        close(m_out);
}

void ChildProcess::reaped(int status)
{
    m_ended = true;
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
    return started() && waitForExit(0) == -1;
}

int ChildProcess::endWith(int sig)
{
    if (!started() || m_ended)
        return m_status;
    kill(m_pid, sig);
    int status = 0;
    pid_t got;
    while ((got = wait4(m_pid, &status, 0, &m_usage)) == -1 && errno == EINTR) {
    }
    if (got == m_pid)
        reaped(status);
    return m_status;
}

bool ChildProcess::stop()
{
    int status = 0;
    return started() && !m_ended && kill(m_pid, SIGSTOP) == 0 &&
           waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status);
}

bool ChildProcess::resume()
{
    return started() && !m_ended && kill(m_pid, SIGCONT) == 0;
}
