#pragma once
#include <string>

namespace lumo {

// Opens a link with the platform's own handler (the store page, a web page).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the link is refused or no handler could be started.
    virtual bool Open(const std::string& url) = 0;
};

// The desktop's opener: xdg-open started directly (no shell sees the link), for links whose
// scheme is one of a few known ones and that hold no control characters.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    static bool IsAcceptable(const std::string& url);
};

} // namespace lumo
