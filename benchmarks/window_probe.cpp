// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time and peak memory of a windowed program, seen from outside.
//
//   window_probe [--quiet MS] [--settle MS] [--timeout S] TITLE -- PROGRAM [ARGS…]
//
// Starts PROGRAM and watches the X server (the DISPLAY, without a window
// manager such as Xvfb's) for its top-level window whose title contains TITLE:
// the time it is mapped, the time of its first drawing and the time its first
// burst of drawing ends (no drawing for --quiet ms, 100 by default), all from
// just before the process was started. Drawing is followed with the DAMAGE
// extension, so no polling interval blurs the figures. After --settle ms more
// (500 by default) it reads the peak resident memory (VmHWM), kills the
// program and prints one "name=value" line per figure.

#include "ProcStatus.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Windows may be gone before we look at them: such errors are expected.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

std::string windowTitle(Display* display, Window window)
{
    static const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    for (Atom property : {netWmName, static_cast<Atom>(XA_WM_NAME)}) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &after, &data)
                == Success
            && data) {
            std::string title(reinterpret_cast<char*>(data), count);
            XFree(data);
            if (!title.empty())
                return title;
        }
    }
    return {};
}

long statusField(pid_t pid, const char* field)
{
    return procStatusField("/proc/" + std::to_string(pid) + "/status", field);
}

int usage()
{
    std::fprintf(stderr, "usage: window_probe [--quiet MS] [--settle MS] [--timeout S] TITLE -- PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    double quiet = 0.100, settle = 0.500, timeout = 30;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0'; i += 2) {
        if (i + 1 >= argc)
            return usage();
        const double value = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--quiet") == 0)
            quiet = value / 1000;
        else if (std::strcmp(argv[i], "--settle") == 0)
            settle = value / 1000;
        else if (std::strcmp(argv[i], "--timeout") == 0)
            timeout = value;
        else
            return usage();
    }
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0)
        return usage();
    const std::string wanted = argv[i];
    char** command = argv + i + 2;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "window_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }

    Window target = None;
    double mapped = -1, firstDraw = -1, lastDraw = -1;
    bool exited = false;
    int status = 0;
    rusage usage{};
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double t = now();
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                // Watched from its creation: its first drawing can follow its
                // mapping closely.
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            } else if (event.type == MapNotify && target == None
                       && windowTitle(display, event.xmap.window).find(wanted) != std::string::npos) {
                target = event.xmap.window;
                mapped = t;
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (target != None && damage.drawable == target) {
                    if (firstDraw < 0)
                        firstDraw = t;
                    lastDraw = t;
                }
            }
        }
        const double t = now();
        if (firstDraw >= 0 && t - lastDraw >= quiet)
            break;
        if (t - start > timeout) {
            std::fprintf(stderr, "window_probe: no window titled \"%s\" drawn within %g s\n", wanted.c_str(), timeout);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            exited = true;
            break;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 5);
    }
    if (exited) {
        std::fprintf(stderr, "window_probe: %s ended before its window was drawn\n", command[0]);
        return 1;
    }

    const double settleEnd = now() + settle;
    while (now() < settleEnd)
        usleep(10000);
    const long vmhwm = statusField(child, "VmHWM");
    const long vmrss = statusField(child, "VmRSS");
    kill(child, SIGKILL);
    wait4(child, &status, 0, &usage);

    std::printf("mapped_ms=%.1f\n", (mapped - start) * 1000);
    std::printf("first_draw_ms=%.1f\n", (firstDraw - start) * 1000);
    std::printf("drawn_ms=%.1f\n", (lastDraw - start) * 1000);
    std::printf("vmhwm_kib=%ld\n", vmhwm);
    std::printf("vmrss_kib=%ld\n", vmrss);
    std::printf("maxrss_kib=%ld\n", usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
