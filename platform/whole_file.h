// Reading a file whole without ever waiting on it. Only a regular file is read, directly or
// through links: a FIFO would hold the reader until some writer comes, and a device may never
// end, so neither is opened for more than the check.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace platform {

enum class FileRead {
    Read,
    NotOpened,   // missing, or refused by the system: error says why
    NotRegular,  // a FIFO, a device, a folder...
    TooLarge,    // over the limit, or grown past it while it was read
    Failed,      // opened, but the system failed to read it: error says why
};

struct WholeFile {
    FileRead state = FileRead::NotOpened;
    std::string bytes;  // when Read
    int error = 0;      // the errno of NotOpened and Failed
    bool folder = false;  // NotRegular: a folder stands at the path
};

constexpr std::size_t NoSizeLimit = std::numeric_limits<std::size_t>::max();

WholeFile ReadWholeFile(const std::string& path, std::size_t limit = NoSizeLimit);

// The bytes of an open file from its start into bytes: Read, TooLarge (no more than a little past
// limit is read) or Failed (errno says why). sizeHint is what the caller expects, for the room.
FileRead ReadAll(int fd, std::size_t limit, std::size_t sizeHint, std::string& bytes);

}  // namespace platform
