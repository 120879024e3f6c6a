/*
 * Reads a whole regular file into a string, or returns the kind of failure with a message. Type
 * and size are checked on the open descriptor, so they describe the very file that is then read.
 * The reported size is only a first guess; the loop reads until end of file.
 */
#include "engine/core/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string sizeText(std::size_t bytes) {
    // 64 << 20 gives "64 MiB", while 1000 gives "1000 bytes".
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

FileText failed(FileText::Failure failure, std::string error) {
    FileText result;
    result.failure = failure;
    result.error = std::move(error);
    return result;
}

/// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileText readFile(const std::string& path, std::size_t limit) {
    // Non-blocking, so that opening a pipe with no writer does not wait forever; the flag does
    // nothing to the regular files that are read.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        // errno is copied at once, because building the message could overwrite it.
        const int cause = errno;
        return failed(cause == ENOENT || cause == ENOTDIR ? FileText::Failure::Missing
                                                          : FileText::Failure::Unreadable,
                      std::string("cannot open it: ") + std::strerror(cause));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return failed(FileText::Failure::Unreadable,
                      std::string("cannot read it: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return failed(FileText::Failure::NotAFile, S_ISDIR(info.st_mode)
                                                       ? "it is a folder, not a file"
                                                       : "it is not a regular file");
    if (static_cast<std::size_t>(info.st_size) > limit)
        return failed(FileText::Failure::TooLarge, "it is larger than " + sizeText(limit));

    FileText result;
    result.text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        // One byte of room past the limit tells a file that grew while it was read.
        if (filled == result.text.size()) {
            if (filled > limit)
                return failed(FileText::Failure::TooLarge, "it is larger than " + sizeText(limit));
            // Here filled is at most limit, so the buffer gains at least one byte. A zero-length
            // read would return 0 and pass for the end of the file. A 10-byte file fills its
            // buffer, grows here, and ends on the next read.
            result.text.resize(std::min(limit + 1, filled + 65536));
        }
        const ssize_t n = ::read(file.fd, result.text.data() + filled, result.text.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(FileText::Failure::Unreadable,
                          std::string("cannot read it: ") + std::strerror(errno));
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    // Cuts off the part of the buffer that no read filled.
    result.text.resize(filled);
    return result;
}

}  // namespace engine
