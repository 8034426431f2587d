#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace lumo::screens {

// One picture of the sheet and the layout faults found on its screen.
struct SheetEntry {
    std::string name;              // e.g. "shop@720x1280"
    std::filesystem::path picture; // its PNG
    std::vector<std::string> faults;
};

// The contact sheet of `make screens`: every screenshot as a thumbnail with its name in one PNG,
// and an HTML page that links the full pictures and lists the layout faults. Stateless.
class ContactSheet {
public:
    // False with `error` when the sheet could not be drawn or written.
    static bool WritePng(const std::vector<SheetEntry>& entries, const std::filesystem::path& file, std::string* error);
    static bool WriteHtml(const std::vector<SheetEntry>& entries, const std::filesystem::path& file, std::string* error);

    static constexpr int kThumbWidth = 160;
    static constexpr int kColumns = 10;
    static constexpr int kCaption = 34; // room for the name under a thumbnail
    static constexpr int kGap = 12;
};

} // namespace lumo::screens
