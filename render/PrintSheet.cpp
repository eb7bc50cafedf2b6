// The printable sheet: the numbered grid pages and the colour legend, drawn with cairo onto PDF
// pages.
#include "render/PrintSheet.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <fmt/format.h>
#include <string>

namespace Tovan::Hueset {

namespace {

// The legend: a swatch and its number per entry, entries in rows across the page.
constexpr double kLegendTitleHeight = 30;
constexpr double kSwatchSize = 20;
// The number starts 26 into the entry, after the swatch and a gap of 6, which leaves 39 for its
// digits before the next swatch.
constexpr double kLegendEntryWidth = 65;
constexpr double kLegendRowHeight = 30;
constexpr double kLegendFontSize = 12;
constexpr double kHeaderFontSize = 13;

// Cairo calls this whenever it has PDF bytes ready, while drawing or at the finish. The bytes are
// copied because the buffer is cairo's own; `closure` is Make's vector, which must stay in place
// until the surface is finished.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Counts characters, so a minus sign would count too; the caller passes cell numbers plus one,
// after skipping −1.
int Digits(int number) {
    return static_cast<int>(std::to_string(number).size());
}

// Draws `text` centred on (x, y) in the current font.
void ShowCentred(cairo_t* cr, const std::string& text, double x, double y) {
    // The bearings lead from the text origin to the drawn ink, so taking them off centres the ink
    // itself. For y = 50, height 9 and y_bearing −9 the baseline is 54.5, and the ink runs from
    // 45.5 to 54.5.
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing, y - extents.height / 2 - extents.y_bearing);
    cairo_show_text(cr, text.c_str());
}

void ShowHeader(cairo_t* cr, const std::string& text) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, kHeaderFontSize);
    // The y given to cairo is the baseline and y grows downwards, so the font size is added to
    // keep the text below the margin.
    cairo_move_to(cr, PrintSheetLayout::Margin, PrintSheetLayout::Margin + kHeaderFontSize);
    cairo_show_text(cr, text.c_str());
}

// One page's part of the grid: columns x0 .. x0 + columns - 1 and the `rows` rows counted from the
// top of the picture starting at `topRow`.
void DrawGridTile(cairo_t* cr, const PictureInformation& picture, const PrintSheetLayout& layout, int x0,
                  int topRow, int columns, int rows) {
    const CellGrid& numbers = picture.ColorNumbers();
    const double size = layout.cellSize;
    const double left = PrintSheetLayout::Margin;
    const double top = PrintSheetLayout::Margin + PrintSheetLayout::HeaderHeight;
    cairo_set_line_width(cr, 0.5);
    for (int row = 0; row < rows; ++row) {
        // Row 0 of the grid is the picture's bottom row; the page starts at the top.
        int y = picture.YCells() - 1 - (topRow + row);
        // With 50 rows, topRow 40 and row 9 give y = 0, the bottom row. Make limits `rows` to what
        // is left of the picture, which keeps y from going negative.
        const std::vector<int>& numberRow = numbers[static_cast<std::size_t>(y)];
        for (int column = 0; column < columns; ++column) {
            int x = x0 + column;
            int number = numberRow[static_cast<std::size_t>(x)];
            // A cell without a colour gets neither frame nor number, so the paper stays blank
            // there.
            if (number == -1) {
                continue;
            }
            double cellLeft = left + column * size;
            double cellTop = top + row * size;
            // Set again for each cell, because the label below switches the source to black.
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
            cairo_rectangle(cr, cellLeft, cellTop, size, size);
            cairo_stroke(cr);
            // Shown from 1 up, matching the legend, which labels colour i as i + 1.
            std::string label = std::to_string(number + 1);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_font_size(cr, PrintSheet::NumberFontSize(size, Digits(number + 1)));
            ShowCentred(cr, label, cellLeft + size / 2, cellTop + size / 2);
        }
    }
}

// The legend from height `top` of the current page on, going on to new pages as it needs.
void DrawLegend(cairo_t* cr, const std::vector<Color>& colors, double top) {
    const double bottom = PrintSheetLayout::PageHeight - PrintSheetLayout::Margin;
    // Whole entries only: a usable width of 500 would give 7, from 7.69. The minimum of 1 keeps
    // the remainder below from dividing by zero.
    const int perRow = std::max(static_cast<int>(PrintSheetLayout::UsableWidth / kLegendEntryWidth), 1);
    // The title and the first row stay together: if the 60 units they need are not left, both go
    // to a new page.
    if (top + kLegendTitleHeight + kLegendRowHeight > bottom) {
        cairo_show_page(cr);
        top = PrintSheetLayout::Margin;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, kHeaderFontSize);
    cairo_move_to(cr, PrintSheetLayout::Margin, top + kHeaderFontSize + 6);
    cairo_show_text(cr, "Colours");
    double rowTop = top + kLegendTitleHeight;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        int column = static_cast<int>(i) % perRow;
        // With 7 entries per row, entry 7 is the first to move down; entry 0 already has its row.
        if (column == 0 && i > 0) {
            rowTop += kLegendRowHeight;
        }
        // rowTop grows only at the start of a row, so a page break falls between rows and does not
        // split one.
        if (rowTop + kLegendRowHeight > bottom) {
            cairo_show_page(cr);
            rowTop = PrintSheetLayout::Margin;
        }
        double left = PrintSheetLayout::Margin + column * kLegendEntryWidth;
        const Color& color = colors[i];
        cairo_set_source_rgb(cr, std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                             std::clamp(color.b, 0.0f, 1.0f));
        cairo_rectangle(cr, left, rowTop, kSwatchSize, kSwatchSize);
        // Keeps the path, so that the stroke below outlines the same square.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_set_line_width(cr, 0.75);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_font_size(cr, kLegendFontSize);
        // Puts the baseline 14.32 below the row's top, which sets the digits roughly level with
        // the middle of the swatch.
        cairo_move_to(cr, left + kSwatchSize + 6, rowTop + kSwatchSize / 2 + kLegendFontSize * 0.36);
        cairo_show_text(cr, std::to_string(i + 1).c_str());
    }
    // Ends the last page of the document, which may also hold the last grid tile, as Make leaves
    // that page open.
    cairo_show_page(cr);
}

} // namespace

bool PrintSheet::IsAvailable() {
    return true;
}

// Loads the picture, draws the grid tiles from left to right and top to bottom, then the legend,
// and collects the PDF in memory. An unreadable or empty picture, or an error from cairo, is
// logged and gives no value.
std::optional<std::vector<std::uint8_t>> PrintSheet::Make(const PictureInformation& picture) {
    if (!picture.LoadPictureFile() || picture.XCells() <= 0 || picture.YCells() <= 0) {
        Log::Error("[PrintSheet] Make: {} cannot be read; there is no sheet", picture.Id());
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        AppendBytes, &out, PrintSheetLayout::PageWidth, PrintSheetLayout::PageHeight);
    cairo_t* cr = cairo_create(surface);
    // The face stays set across pages, so the helpers choose only a size.
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const PrintSheetLayout layout = PrintSheetLayout::For(picture.XCells(), picture.YCells());
    const int pages = layout.GridPages();
    double legendTop = PrintSheetLayout::PageHeight;
    for (int down = 0; down < layout.pagesDown; ++down) {
        for (int across = 0; across < layout.pagesAcross; ++across) {
            int x0 = across * layout.columnsPerPage;
            int topRow = down * layout.rowsPerPage;
            // Pages at the right and bottom edges may be partly filled: 70 columns at 30 per page
            // start at 0, 30 and 60, and the last page gets 10.
            int columns = std::min(layout.columnsPerPage, picture.XCells() - x0);
            int rows = std::min(layout.rowsPerPage, picture.YCells() - topRow);
            std::string header = picture.Id();
            if (pages > 1) {
                // Page numbers run along each row of pages: with 3 across, the first page of the
                // second row is 1 × 3 + 0 + 1 = 4. The ranges count from 1 and include both ends.
                header += fmt::format("  ·  page {} of {}: columns {}–{}, rows {}–{} from the top",
                                      down * layout.pagesAcross + across + 1, pages, x0 + 1, x0 + columns,
                                      topRow + 1, topRow + rows);
            }
            ShowHeader(cr, header);
            DrawGridTile(cr, picture, layout, x0, topRow, columns, rows);
            bool last = down == layout.pagesDown - 1 && across == layout.pagesAcross - 1;
            // The last page is not ended here, so the legend can begin 18 units below its grid
            // when there is room.
            if (last) {
                legendTop =
                    PrintSheetLayout::Margin + PrintSheetLayout::HeaderHeight + rows * layout.cellSize + 18;
            } else {
                cairo_show_page(cr);
            }
        }
    }
    DrawLegend(cr, picture.Colors(), legendTop);

    cairo_destroy(cr);
    // Finishing writes out the rest of the PDF through AppendBytes, so `out` is complete only
    // after this. The status is read afterwards to include errors from that last write, and before
    // the surface is destroyed.
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("[PrintSheet] Make: cairo could not draw the sheet of {}: {}", picture.Id(),
                   cairo_status_to_string(status));
        return std::nullopt;
    }
    return out;
}

} // namespace Tovan::Hueset
