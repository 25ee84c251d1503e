// Cutting the sections into pages and sizing the cells.
#include "boxchart/chart_picture_plan.h"

#include <algorithm>

namespace boxchart {
namespace {

constexpr double kPosterCellWidth = 7.2;  // 1/10 inch
constexpr double kPagesTitleSize = 12.0;
constexpr double kPosterTitleSize = 14.0;
constexpr double kTitleLead = 1.75;  // the title's band, in title sizes

// Counts from 1, so the height PlanPages divides by is above zero even with no sections or only
// empty ones.
int TallestSection(const ChartPictureRequest& request) {
    int lines = 1;
    for (const PictureSection& section : request.sections)
        lines = std::max(lines, section.page.line_count());
    return lines;
}

void SetCells(PicturePlan& plan, double cell_width) {
    plan.cell_width = cell_width;
    plan.cell_height = cell_width * kCellAspect;
    plan.font_size = cell_width / kMonoAdvance;
    plan.line_width = cell_width / 10;
}

// Gives all sheets one cell size, then cuts each section into strips of at most strip_width
// columns, one page a strip. A strip width below 1 counts as 1, which keeps the loop moving
// forward.
void PlanPages(const ChartPictureRequest& request, PicturePlan& plan) {
    const int strip = std::max(1, request.strip_width);
    int widest = 1;
    for (const PictureSection& section : request.sections)
        widest = std::max(widest, std::min(strip, section.width));
    plan.title_size = kPagesTitleSize;
    const double title_band = kTitleLead * plan.title_size;
    const double usable_width = request.paper.width - 2 * kPictureMargin;
    const double usable_height = request.paper.height - 2 * kPictureMargin - title_band;
    // The height quotient is divided by the aspect to make it a cell width too, and the smaller
    // one fits both ways. On paper of 612 by 792 points, 80 columns allow 540 / 80 = 6.75 and 60
    // lines allow 699 / 100 = 6.99, so 6.75 is taken.
    SetCells(plan, std::min(usable_width / widest,
                            usable_height / (TallestSection(request) * kCellAspect)));
    for (const PictureSection& section : request.sections) {
        // The strips as the pages route prints them.
        int s = 1;
        for (;;) {
            // The last strip is cut to what is left: strips of 80 in a section 190 wide start at
            // 1, 81 and 161, and the third has 30 columns. A start beyond kPageWidth gives 0, not
            // a negative count.
            const int count = std::max(0, std::min({strip, section.width - s + 1, kPageWidth - s + 1}));
            PicturePage page;
            page.geometry = GeometryOf(section.page, s, count);
            page.width = request.paper.width;
            page.height = request.paper.height;
            page.title_x = kPictureMargin;
            page.title_y = kPictureMargin + plan.title_size;
            page.origin_x = kPictureMargin;
            page.origin_y = kPictureMargin + title_band;
            plan.pages.push_back(std::move(page));
            if (s + strip >= section.width)
                break;
            s += strip;
        }
    }
}

void PlanPoster(const ChartPictureRequest& request, PicturePlan& plan) {
    // The largest page at full scale, then one scale for all.
    const double full_title_band = kTitleLead * kPosterTitleSize;
    // Starting at 1 means that pages are only ever shrunk. A section of 1200 lines needs 14400 +
    // 72 + 24.5 points, which brings the scale of all pages down to about 0.993.
    double scale = 1.0;
    for (const PictureSection& section : request.sections) {
        const double width = section.width * kPosterCellWidth + 2 * kPictureMargin;
        const double height = section.page.line_count() * kPosterCellWidth * kCellAspect +
                              2 * kPictureMargin + full_title_band;
        scale = std::min({scale, kLargestPdfPage / width, kLargestPdfPage / height});
    }
    SetCells(plan, kPosterCellWidth * scale);
    plan.title_size = kPosterTitleSize * scale;
    // Margin and title band shrink with the cells because the scale was worked out on sums that
    // include them; at full size they would push the largest page over the limit.
    const double margin = kPictureMargin * scale;
    const double title_band = full_title_band * scale;
    for (const PictureSection& section : request.sections) {
        PicturePage page;
        page.geometry = GeometryOf(section.page, 1, std::min(section.width, kPageWidth));
        page.width = page.geometry.columns * plan.cell_width + 2 * margin;
        page.height = page.geometry.lines * plan.cell_height + 2 * margin + title_band;
        page.title_x = margin;
        page.title_y = margin + plan.title_size;
        page.origin_x = margin;
        page.origin_y = margin + title_band;
        plan.pages.push_back(std::move(page));
    }
}

}  // namespace

StackedSize StackedSizeOf(const PicturePlan& plan) {
    StackedSize size;
    for (const PicturePage& page : plan.pages) {
        size.width = std::max(size.width, page.width);
        size.height += page.height;
    }
    // The test also keeps size() - 1, which is unsigned, from wrapping round when there are no
    // pages.
    if (plan.pages.size() > 1)
        size.height += kPageGap * static_cast<double>(plan.pages.size() - 1);
    return size;
}

PicturePlan PlanPicture(const ChartPictureRequest& request) {
    PicturePlan plan;
    plan.title = ChartPictureTitle(request);
    if (request.layout == PictureLayout::Pages)
        PlanPages(request, plan);
    else
        PlanPoster(request, plan);
    return plan;
}

}  // namespace boxchart
