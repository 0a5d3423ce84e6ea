// Slows down a program's writes into files whose path holds $BANDOMAT_SLOW_WRITE (through
// LD_PRELOAD): five seconds before each, so that a test can kill the program in the middle of
// writing a file. Other writes go through at once.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    const char* match = std::getenv("BANDOMAT_SLOW_WRITE");
    if (match != nullptr && fd > 2) {
        char link[64];
        char path[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t length = readlink(link, path, sizeof path - 1);
        if (length > 0) {
            path[length] = '\0';
            if (std::strstr(path, match) != nullptr) {
                sleep(5);
            }
        }
    }
    return real(fd, buffer, count);
}
