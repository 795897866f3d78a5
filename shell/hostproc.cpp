#include "shell/hostproc.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An unlinked temporary file: what a child writes for a string sink, or
// reads from a string source.
int TempFile() {
    const char* dir = getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/harbourne-io-XXXXXX";
    int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) unlink(path.c_str());
    return fd;
}

std::string ReadAll(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) text.append(buf, static_cast<size_t>(n));
    return text;
}

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::vector<char*> CStrings(const std::vector<std::string>& v) {
    std::vector<char*> p;
    for (const std::string& s : v) p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartChild(const HostLaunch& l, char* const* argv, char* const* envp,
                             char* const* shArgv, int inFd, int outFd, int errFd, int report) {
    for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (inFd >= 0 && inFd != 0) dup2(inFd, 0);
    if (outFd >= 0 && outFd != 1) dup2(outFd, 1);
    if (errFd >= 0 && errFd != 2) dup2(errFd, 2);
    if (!l.cwd.empty() && chdir(l.cwd.c_str()) != 0) {
        int e = errno;
        (void)!write(report, &e, sizeof e);
        _exit(127);
    }
    execve(l.exe.c_str(), argv, envp);
    // A script without "#!" runs under the host's shell, as the host's own
    // shells do it.
    if (errno == ENOEXEC) execve("/bin/sh", shArgv, envp);
    int e = errno;
    (void)!write(report, &e, sizeof e);
    _exit(127);
}

// The interpreter keeps no jobs, so a program that stops (SIGTSTP sent to
// it alone) would leave the session waiting for it for good.  Instead the
// interpreter stops with it, handing the terminal to the shell it was
// started from, and continues the program when it is continued itself.
// Stopped by the terminal together with the program, both are continued
// together and there is nothing to do.  Without a shell to stop into (an
// orphaned process group) the stop does not happen and the program goes on.
int WaitForChild(pid_t pid) {
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r != pid || !WIFSTOPPED(status)) return status;
        siginfo_t info{};
        if (waitid(P_PID, pid, &info, WCONTINUED | WNOHANG) == 0 && info.si_pid == pid) continue;
        raise(SIGTSTP);
        kill(pid, SIGCONT);
    }
}

}  // namespace

bool IsHostExecutable(const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(hostPath.c_str(), X_OK) == 0;
}

std::string WhyNotRunnable(const std::string& hostPath) {
    int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    char head[2] = {0, 0};
    if (fd >= 0) {
        (void)!read(fd, head, 2);
        close(fd);
    }
    if (head[0] == 'M' && head[1] == 'Z') return "it is a DOS program; only host programs and batch files run here";
    if (!IsHostExecutable(hostPath)) return "it is neither a batch file nor an executable host program";
    return "";
}

int RunHostProgram(const HostLaunch& l, Input& in, Output& out, Output& err) {
    int inFd = in.Fd(), outFd = out.Fd(), errFd = err.Fd();
    int inTemp = -1, outTemp = -1, errTemp = -1;
    if (inFd < 0) {
        inTemp = inFd = TempFile();
        WriteAll(inTemp, in.Pending());
        lseek(inTemp, 0, SEEK_SET);
    }
    if (outFd < 0) outTemp = outFd = TempFile();
    if (errFd < 0) errTemp = errFd = TempFile();

    std::vector<std::string> shArgs = {"sh", l.exe};
    shArgs.insert(shArgs.end(), l.argv.begin() + (l.argv.empty() ? 0 : 1), l.argv.end());
    std::vector<char*> argv = CStrings(l.argv), envp = CStrings(l.env), shArgv = CStrings(shArgs);

    const std::string& shown = l.name.empty() ? l.argv[0] : l.name;
    int report[2];
    int result = -1;
    if (pipe2(report, O_CLOEXEC) == 0) {
        pid_t pid = fork();
        if (pid == 0) StartChild(l, argv.data(), envp.data(), shArgv.data(), inFd, outFd, errFd, report[1]);
        close(report[1]);
        if (pid < 0) {
            err.Write("Cannot start " + shown + ": " + strerror(errno) + "\n");
        } else {
            int childErrno = 0;
            ssize_t n;
            do n = read(report[0], &childErrno, sizeof childErrno);
            while (n < 0 && errno == EINTR);
            int status = WaitForChild(pid);
            if (n == sizeof childErrno)
                err.Write("Cannot run " + shown + ": " + strerror(childErrno) + "\n");
            else if (WIFEXITED(status))
                result = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                result = 128 + WTERMSIG(status);
        }
        close(report[0]);
    }
    if (outTemp >= 0) out.Write(ReadAll(outTemp));
    if (errTemp >= 0) err.Write(ReadAll(errTemp));
    for (int fd : {inTemp, outTemp, errTemp})
        if (fd >= 0) close(fd);
    return result;
}
