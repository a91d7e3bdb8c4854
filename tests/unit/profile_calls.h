// One key read or written the way the program reads and writes its settings: a reader of the
// file, or a batch of this one write.
#pragma once

#include <cstdint>
#include <string>

#include "platform/profile.h"

namespace profile_calls {

inline std::uint32_t ReadOne(const std::string& section, const std::string& key, const std::string& def,
                             char* buffer, std::uint32_t size, const std::string& file) {
    return platform::ProfileReader(file).GetString(section, key, def, buffer, size);
}

// Whether the file now holds the write.
inline bool WriteOne(const std::string& section, const std::string& key, const std::string& value,
                     const std::string& file) {
    platform::ProfileBatch batch(file);
    return batch.Set(section, key, value) && batch.Commit().empty();
}

}  // namespace profile_calls
