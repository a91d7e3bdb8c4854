// A seam between the subsystems: the service that one of them reaches through it, set by the
// driver (the windows, the demo, a bench, a test) before its first use. Unset, its use says which
// seam it was and aborts: an unset seam is a wiring fault, and a silent default would pass it off
// as a game without sound or without its high-score table.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace platform {

template <class Service>
class Seam {
public:
    // name says where the seam is set, for the message.
    explicit constexpr Seam(const char* name) : name_(name) {}

    void Set(Service* service) { service_ = service; }

    Service& operator*() const {
        if (service_ == nullptr) {
            std::fprintf(stderr, "%s used before it was set\n", name_);
            std::abort();
        }
        return *service_;
    }
    Service* operator->() const { return &**this; }

private:
    Service* service_ = nullptr;
    const char* name_;
};

}  // namespace platform
