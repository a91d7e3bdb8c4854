/*
 * Reads a regular file whole into memory under a size limit, and tells a missing file, a
 * non-regular one, one too large and a failed read apart. ReadWholeFile checks the path with stat,
 * opens it without blocking, and checks the open descriptor again. Only then does ReadAll pull the
 * bytes with pread from offset 0.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform {

FileRead ReadAll(int fd, std::size_t limit, std::size_t sizeHint, std::string& bytes) {
    bytes.clear();
    // Room for one byte past limit lets the read see growth beyond it; with no limit, limit + 1
    // would wrap to 0.
    bytes.reserve(std::min(sizeHint, limit == NoSizeLimit ? limit : limit + 1));
    char chunk[65536];
    for (off_t at = 0;;) {
        // Checked before each read, so a file that grows past limit stops at most one chunk beyond
        // it.
        if (bytes.size() > limit) return FileRead::TooLarge;
        const ssize_t got = pread(fd, chunk, sizeof chunk, at);
        if (got > 0) {
            bytes.append(chunk, static_cast<std::size_t>(got));
            at += got;
        } else if (got == 0) {
            return FileRead::Read;
        } else if (errno != EINTR) {
            return FileRead::Failed;
        }
    }
}

WholeFile ReadWholeFile(const std::string& path, std::size_t limit) {
    WholeFile file;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        file.error = errno;
        return file;
    }
    const auto notRegular = [&] {
        file.state = FileRead::NotRegular;
        file.folder = S_ISDIR(info.st_mode);
    };
    if (!S_ISREG(info.st_mode)) {
        notRegular();
        return file;
    }
    // Should the name turn into a FIFO between the test and the open, a non-blocking open still
    // returns at once, and the second test refuses it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    if (fstat(fd, &info) != 0) {
        file.state = FileRead::Failed;
        file.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        notRegular();
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        file.state = FileRead::TooLarge;
    } else {
        file.state = ReadAll(fd, limit, static_cast<std::size_t>(info.st_size), file.bytes);
        if (file.state == FileRead::Failed) file.error = errno;
    }
    close(fd);
    return file;
}

}  // namespace platform
