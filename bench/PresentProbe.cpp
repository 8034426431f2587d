// A preloaded library (LD_PRELOAD) that watches a program's SDL_RenderPresent calls without
// changing the program: the benchmark script uses it to time the first presented frame and to
// count frames while a program idles. Both programs of a comparison are watched the same way.
//
// Environment:
//   LUMO_PROBE_FILE    a file it keeps two 64-bit integers in, shared with readers while the
//                      program runs: the wall time of the end of the first present (microseconds
//                      since the epoch, 0 before it) and the number of presents so far
//   LUMO_PROBE_EXIT=1  end the process (exit status 0, no clean-up) as soon as the first
//                      present has returned, so what is timed ends exactly there
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// What readers see in the file.
struct ProbeRecord {
    std::atomic<int64_t> firstPresentMicros; // 0 until the first present has returned
    std::atomic<int64_t> presents;
};

using PresentFunction = void (*)(SDL_Renderer*);

int64_t NowMicros() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_usec;
}

PresentFunction RealPresent() {
    static PresentFunction real = [] {
        void* symbol = dlsym(RTLD_NEXT, "SDL_RenderPresent");
        PresentFunction f = nullptr;
        // A function's address from dlsym: copied, as a cast between object and function pointers is not portable.
        static_assert(sizeof(f) == sizeof(symbol));
        std::memcpy(&f, &symbol, sizeof(f));
        return f;
    }();
    return real;
}

// The shared record, made on the first present; null when no file was named or it cannot be made.
ProbeRecord* Record() {
    static ProbeRecord* record = []() -> ProbeRecord* {
        const char* path = std::getenv("LUMO_PROBE_FILE");
        if (path == nullptr || *path == '\0') return nullptr;
        const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return nullptr;
        if (ftruncate(fd, sizeof(ProbeRecord)) != 0) {
            close(fd);
            return nullptr;
        }
        void* mapped = mmap(nullptr, sizeof(ProbeRecord), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return mapped == MAP_FAILED ? nullptr : new (mapped) ProbeRecord{{0}, {0}};
    }();
    return record;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
    if (PresentFunction real = RealPresent()) real(renderer);
    ProbeRecord* record = Record();
    if (record == nullptr) return;
    if (record->presents.fetch_add(1) == 0) {
        record->firstPresentMicros.store(NowMicros());
        const char* leave = std::getenv("LUMO_PROBE_EXIT");
        if (leave != nullptr && std::strcmp(leave, "1") == 0) _exit(0);
    }
}
