// Start-up: the time from exec to the first complete frame, whole process,
// of the program (its splash) and of a bare Qt Widgets program built the same
// way. Both are copies linked with firstframe.cpp, which reports the frame and
// ends the process; the program's own code is unchanged. The two are started
// in turn, so that a busy moment of the machine hits both alike, and the
// median of each is compared. The processor time of each process up to its
// frame is printed as well: other work on a busy machine does not count in it.
//   bench_startup <program> <bare program> [runs]
// The platform comes from the environment (QT_QPA_PLATFORM, DISPLAY).

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Run
{
    double ms = -1; // negative: no frame reported
    double cpuMs = 0; // user and system time of the process
    std::string window;
};

Run startOnce(const char *program)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const long long start = monotonicNs();
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return {};
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        // The offscreen plugin's notes on every shown window would drown the
        // figures; a run that fails reports no frame instead.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);

    Run run;
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const size_t at = text.find("frame ");
    if (at == std::string::npos)
        return run;
    char window[128] = {};
    long long frame = 0;
    if (std::sscanf(text.c_str() + at, "frame %lld %127s", &frame, window) < 1)
        return run;
    run.ms = (frame - start) / 1e6;
    run.window = window;
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <program> <bare program> [<bare program with text>] [runs]\n", argv[0]);
        return 2;
    }
    std::vector<const char *> programs{argv[1], argv[2]};
    int runs = 21;
    for (int i = 3; i < argc; ++i) {
        if (argv[i][0] >= '0' && argv[i][0] <= '9')
            runs = std::max(1, std::atoi(argv[i]));
        else
            programs.push_back(argv[i]);
    }

    // One of each first, not counted: it fills the file cache and the font cache.
    for (const char *program : programs)
        startOnce(program);

    // In turn, so that a busy moment of the machine falls on all alike.
    std::vector<std::vector<double>> ms(programs.size()), cpu(programs.size());
    std::vector<std::string> window(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (size_t p = 0; p < programs.size(); ++p) {
            const Run run = startOnce(programs[p]);
            if (run.ms < 0) {
                std::fprintf(stderr, "start-up: %s reported no frame\n", programs[p]);
                continue;
            }
            ms[p].push_back(run.ms);
            cpu[p].push_back(run.cpuMs);
            window[p] = run.window;
        }
    }
    for (const auto &v : ms) {
        if (v.empty()) {
            std::printf("start-up: a program never reported a frame\n");
            return 0; // a measurement, not a test
        }
    }
    const double zorvik = median(ms[0]);
    const double bare = median(ms[1]);
    std::printf("start-up, exec to first complete frame, whole process, median of %d runs:\n", runs);
    std::printf("  zorvik (first frame: %s) %6.1f ms   bare program, empty window %6.1f ms   ratio %.2f   "
                "goal <= 1.20 %s\n",
                window[0].c_str(), zorvik, bare, zorvik / bare, zorvik / bare <= 1.2 ? "met" : "MISSED");
    if (programs.size() > 2) {
        const double text = median(ms[2]);
        std::printf("  bare program, one line of text %6.1f ms: the font system's start alone costs %.1f ms; "
                    "zorvik against it: ratio %.2f\n",
                    text, text - bare, zorvik / text);
    }
    std::printf("  processor time up to the frame: zorvik %.1f ms, bare %.1f ms, ratio %.2f",
                median(cpu[0]), median(cpu[1]), median(cpu[0]) / median(cpu[1]));
    if (programs.size() > 2)
        std::printf("; with text %.1f ms, ratio %.2f", median(cpu[2]), median(cpu[0]) / median(cpu[2]));
    std::printf("\n");
    std::printf("  fastest run: zorvik %.1f ms, bare %.1f ms\n", *std::min_element(ms[0].begin(), ms[0].end()),
                *std::min_element(ms[1].begin(), ms[1].end()));
    return 0;
}
