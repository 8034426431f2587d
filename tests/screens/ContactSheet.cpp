/*
 * Turns a list of screenshots into one PNG of captioned thumbnails and one HTML page that shows
 * the pictures by file name. For the PNG, each picture is loaded, shrunk to a fixed width and put
 * in a cell that points back at its entry; the cells are then laid out in rows and the sheet is
 * saved. The page needs no decoding, only names and faults. Both ways report trouble by filling
 * the caller's error string and returning false.
 */
#include "ContactSheet.h"

#include "platform/sdl/FontLocator.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>

namespace lumo::screens {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Pairs a raw surface with its deleter, so each early return below frees it. Null is a valid
// input: the deleter is not called for it, and callers test the result.
SurfacePtr Surface(SDL_Surface* s) { return SurfacePtr(s, &SDL_FreeSurface); }

SurfacePtr LoadRgba(const std::filesystem::path& file) {
    SurfacePtr loaded = Surface(IMG_Load(file.string().c_str()));
    if (!loaded) return Surface(nullptr);
    // Shrink steps through the pixels by 4 bytes, so whatever format the file had is first brought
    // to one of four bytes a pixel.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// An area-averaging reduction to `width` pixels across: the thumbnails stay readable where a
// nearest-pixel one would shimmer on thin lines and small texts.
SurfacePtr Shrink(const SDL_Surface& source, int width) {
    // Keeps the proportions, rounded down: 720 x 1280 at width 160 gives 1280 * 160 / 720 = 284
    // rows. The max leaves a very wide picture at least one row. The source width is a divisor and
    // must not be 0.
    const int height = std::max(1, source.h * width / source.w);
    SurfacePtr out = Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return out;
    const auto* in = static_cast<const uint8_t*>(source.pixels);
    auto* to = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < height; ++y) {
        // Averages source rows y0 up to, but without, y1. For 1280 rows into 284, row 0 takes rows
        // 0 to 3 and row 1 takes 4 to 8. The max takes at least one row when the source is the
        // smaller one, so the divisor below is never 0.
        const int y0 = y * source.h / height, y1 = std::max(y0 + 1, (y + 1) * source.h / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source.w / width, x1 = std::max(x0 + 1, (x + 1) * source.w / width);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    // Rows are reached through the pitch, as a surface may pad them beyond width *
                    // 4 bytes.
                    for (int c = 0; c < 4; ++c) sum[c] += in[sy * source.pitch + sx * 4 + c];
                }
            }
            const uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c) to[y * out->pitch + x * 4 + c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return out;
}

// Pictures that do not load get no cell, so a thumbnail carries its entry instead of being matched
// by index. The entry is borrowed from the caller's vector and must outlive the cell.
struct Cell {
    SurfacePtr thumb = Surface(nullptr);
    const SheetEntry* entry = nullptr;
};

void DrawCaption(TTF_Font* font, SDL_Surface& sheet, const SheetEntry& entry, int x, int y) {
    const SDL_Color colour = entry.faults.empty() ? SDL_Color{235, 235, 240, 255} : SDL_Color{255, 130, 110, 255};
    // The number in brackets is the fault count: an entry "shop" with three faults reads "shop
    // (3)".
    const std::string caption = entry.faults.empty() ? entry.name : entry.name + " (" + std::to_string(entry.faults.size()) + ")";
    SurfacePtr text = Surface(TTF_RenderUTF8_Blended_Wrapped(font, caption.c_str(), colour, ContactSheet::kThumbWidth));
    if (!text) return;
    // Wrapped text taller than the caption's room is cut at the bottom. DrawSheet reserves just
    // that room, so a long name cannot run into the next row.
    SDL_Rect at{x, y, text->w, std::min(text->h, ContactSheet::kCaption)};
    SDL_Rect from{0, 0, at.w, at.h};
    SDL_BlitSurface(text.get(), &from, &sheet, &at);
}

// Returns false in every case, so a caller can set the message and leave in one statement. `error`
// must point to a string.
bool Fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}

bool DrawSheet(std::vector<Cell>& cells, TTF_Font* font, const std::filesystem::path& file, std::string* error) {
    // Rounds up so that a last row that is not full counts too: 23 cells in 10 columns give (23 +
    // 9) / 10 = 3.
    const int rows = static_cast<int>((cells.size() + ContactSheet::kColumns - 1) / ContactSheet::kColumns);
    std::vector<int> rowHeight(static_cast<size_t>(rows), 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        int& h = rowHeight[i / ContactSheet::kColumns];
        // Screens of different proportions shrink to different heights, so the tallest cell sets
        // its row.
        h = std::max(h, cells[i].thumb->h + ContactSheet::kCaption + ContactSheet::kGap);
    }
    int total = ContactSheet::kGap;
    for (const int h : rowHeight) total += h;
    // One gap before each column and one after the last: 10 * (160 + 12) + 12 = 1732 pixels.
    const int width = ContactSheet::kColumns * (ContactSheet::kThumbWidth + ContactSheet::kGap) + ContactSheet::kGap;
    SurfacePtr sheet = Surface(SDL_CreateRGBSurfaceWithFormat(0, width, total, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) return Fail(error, SDL_GetError());
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 34, 30, 44, 255));
    int y = ContactSheet::kGap;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i % ContactSheet::kColumns);
        // `y` moves only when a new row begins, by the height of the row just finished: cell 10
        // adds rowHeight[0].
        if (column == 0 && i > 0) y += rowHeight[i / ContactSheet::kColumns - 1];
        const int x = ContactSheet::kGap + column * (ContactSheet::kThumbWidth + ContactSheet::kGap);
        SDL_Rect at{x, y, cells[i].thumb->w, cells[i].thumb->h};
        SDL_BlitSurface(cells[i].thumb.get(), nullptr, sheet.get(), &at);
        DrawCaption(font, *sheet, *cells[i].entry, x, y + at.h + 4);
    }
    if (IMG_SavePNG(sheet.get(), file.string().c_str()) != 0) return Fail(error, "cannot write " + file.string());
    return true;
}

// Covers text between tags and inside double-quoted attributes, the two places WriteHtml puts it.
// Single quotes stay as they are, so an attribute must not be quoted with them.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

} // namespace

bool ContactSheet::WritePng(const std::vector<SheetEntry>& entries, const std::filesystem::path& file, std::string* error) {
    const FontLookup fonts = FontLocator::Find();
    if (!fonts.files) return Fail(error, fonts.error);
    if (TTF_Init() != 0) return Fail(error, TTF_GetError());
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(fonts.files->regular.c_str(), 13), &TTF_CloseFont);
    // The comma runs TTF_Quit first, to pair the TTF_Init above, and then returns Fail's false.
    if (!font) return TTF_Quit(), Fail(error, TTF_GetError());
    std::vector<Cell> cells;
    for (const SheetEntry& entry : entries) {
        // Freed at the end of each round, so only one full-size picture is held at a time.
        const SurfacePtr picture = LoadRgba(entry.picture);
        if (!picture) continue; // the run that should have taken it failed, and says so
        Cell cell;
        cell.thumb = Shrink(*picture, kThumbWidth);
        cell.entry = &entry;
        if (cell.thumb) cells.push_back(std::move(cell));
    }
    // An empty list and one whose pictures all failed to load end alike: an error, and no file.
    const bool written = !cells.empty() ? DrawSheet(cells, font.get(), file, error) : Fail(error, "no screenshots to put on the sheet");
    // The font has to be closed before TTF_Quit; its own destructor would run only after it.
    font.reset();
    TTF_Quit();
    return written;
}

bool ContactSheet::WriteHtml(const std::vector<SheetEntry>& entries, const std::filesystem::path& file, std::string* error) {
    std::ofstream out(file);
    if (!out) return Fail(error, "cannot write " + file.string());
    out << "<!DOCTYPE html>\n<html lang=\"id\"><head><meta charset=\"utf-8\"><title>LUMO. Tower: layar</title>\n"
           "<style>body{background:#221e2c;color:#ebebf0;font-family:'Noto Sans',sans-serif}"
           "figure{display:inline-block;vertical-align:top;margin:8px;width:"
        << kThumbWidth << "px}img{width:" << kThumbWidth
        << "px}figcaption{font-size:12px}.fault{color:#ff826e;font-size:11px}</style></head><body>\n"
           "<h1>LUMO. Tower: semua layar</h1>\n<p><a href=\"index.png\">Lembar kontak</a></p>\n";
    for (const SheetEntry& entry : entries) {
        // Only the file name is kept, so the links work when the page lies in the same directory
        // as the pictures.
        const std::string picture = Escape(entry.picture.filename().string());
        out << "<figure><a href=\"" << picture << "\"><img src=\"" << picture << "\" alt=\"" << Escape(entry.name)
            << "\"></a><figcaption>" << Escape(entry.name);
        for (const std::string& fault : entry.faults) out << "<div class=\"fault\">" << Escape(fault) << "</div>";
        out << "</figcaption></figure>\n";
    }
    out << "</body></html>\n";
    return static_cast<bool>(out) || Fail(error, "cannot write " + file.string());
}

} // namespace lumo::screens
