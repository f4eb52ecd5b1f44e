// The Mac OS X look: three fixed images (normal, default, pressed), each drawn as nine pieces:
// four corner patches set pixel by pixel, four edge strips of one-colour lines stretched along
// the edges, and a flat face. The corner cells that are not fixed by hand are built once from
// the edge profiles, so that each patch shades its rounded outline with the same colours the
// adjoining edges carry and the pieces meet without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/looks/look_common.h"
#include "buttons/riDadude/primitives.h"

namespace ridadude {

namespace {

using looks::Extent;

// The top byte is set, which no #RRGGBB colour has, so black (0x000000) remains usable as a cell
// colour.
constexpr uint32_t kEmpty = 0xFF000000;
constexpr int kPatchColumns = 17;
constexpr int kTopRows = 11;     // rows 0 .. 10
constexpr int kBottomRows = 12;  // rows H-12 .. H-1 (the normal image uses the last ten)

// A corner patch: rows from its top (for a bottom patch, index 0 is row H-12), columns from
// its left (for a right patch, index 0 is column W-17). Colours #RRGGBB, kEmpty for no cell.
using Patch = std::array<std::array<uint32_t, kPatchColumns>, kBottomRows>;

// The edge colours of one image in screen order: left and right from left to right, top and bottom
// from the upper row down. The patch builders reverse right and bottom, because Shade wants index
// 0 at the outer side.
struct Profiles {
    uint32_t face;
    // Columns 0 to 17, one more than a patch is wide. The last one is drawn only as a stretched
    // edge line.
    std::array<uint32_t, 18> left;
    // Index 0 is column W-17 and index 16 is column W-1.
    std::array<uint32_t, 17> right;
    std::array<uint32_t, 12> top;
    // Index 0 is row H-11 and index 10 is row H-1, so a bottom patch row r matches index r - 1.
    std::array<uint32_t, 11> bottom;
    std::array<uint32_t, 11> topLeftRow0;     // columns 6 .. 16
    std::array<uint32_t, 14> bottomLeftRow2;  // row H-2, columns 3 .. 16
};

// The bottom-left patch's shadow row H-1, columns 5 .. 16: the same in every image.
constexpr std::array<uint32_t, 12> kShadowRow = {0xFCFCFC, 0xF5F5F5, 0xEBEBEB, 0xE1E1E1,
                                                 0xD6D6D6, 0xCECECE, 0xC9C9C9, 0xC7C7C7,
                                                 0xC7C7C7, 0xC6C6C6, 0xC6C6C6, 0xC5C5C5};

// The innermost left and right colours and top[10] equal the face, so the edges run into it
// without a visible border. The last top colour also equals the first bottom colour. Both
// relations hold in the other two profiles as well and should survive any change of colours.
constexpr Profiles kNormal = {
    0xE8E7EA,
    {0xF7F7F7, 0xA0A0A0, 0x999999, 0xC3C3C3, 0xC9C9C9, 0xD5D5D5, 0xD7D7D7, 0xDFDFDF, 0xE0E0E0,
     0xE0E0E0, 0xE4E4E4, 0xE6E8E6, 0xE7E7E8, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA},
    {0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE7E7E7, 0xE6E6E6, 0xE4E4E4, 0xE0E0E0, 0xE0E0E0,
     0xDEDEDE, 0xD9D9D9, 0xD3D3D3, 0xCCCCCC, 0xC3C3C3, 0xA3A3A3, 0x9C9C9C, 0xF6F6F6},
    {0x6A6967, 0xF6F4F5, 0xF4F2F3, 0xEEEEEE, 0xEBEBEB, 0xEAE8EB, 0xEAE8EB, 0xEAEAEA, 0xE1E1E1,
     0xE3E2E5, 0xE8E7EA, 0xE9EBE8},
    {0xE9EBE8, 0xEFF1EE, 0xF2F2F2, 0xF5F5F5, 0xFEFEFF, 0xFFFFFF, 0xFDFDFD, 0xFEFEFE, 0xFBFBFB,
     0x545454, 0xC5C5C5},
    {0xFEFEFE, 0xE6E6E6, 0xACACAC, 0x7A7A7A, 0x6C6C6C, 0x6B6B6B, 0x6F6F6F, 0x6F6F71, 0x707072,
     0x666867, 0x6B6D6C},
    {0xFEFEFE, 0xF9F9F9, 0xECECEC, 0xDADADA, 0xC1C1C1, 0x9D9D9D, 0x7B7B7B, 0x5E5E5E, 0x535353,
     0x4D4D4D, 0x4B4B4B, 0x505050, 0x525252, 0x555555},
};

// Serves the hot state, and also a focused button in states 1 and 4, as DrawMacOSX chooses.
constexpr Profiles kDefault = {
    0x6AA6E2,
    {0xF7F7F7, 0x9EA0B0, 0x132E71, 0x145FBD, 0x2773D1, 0x317FD4, 0x3D8CD9, 0x4B94D9, 0x4F94D7,
     0x559CDC, 0x579BDC, 0x62A3E3, 0x65A2E3, 0x67A3E2, 0x65A1E0, 0x6AA6E3, 0x6AA6E3, 0x6AA6E2},
    {0x6AA6E2, 0x6AA6E2, 0x64A4E1, 0x63A3E0, 0x63A3E0, 0x61A1E1, 0x5B9FE0, 0x5598DE, 0x5297DC,
     0x4B93DB, 0x398DD6, 0x2D7FD1, 0x2674D6, 0x135DC0, 0x14357C, 0x989BAB, 0xF6F6F6},
    {0x080645, 0xC9D4F1, 0xBDC8E5, 0xA1C0E8, 0x98B8E0, 0x8EB4E3, 0x8BB1E0, 0x7FB4E9, 0x6399CE,
     0x64A0DD, 0x6AA6E2, 0x76ACE6},
    {0x76ACE6, 0x81B6F1, 0x8ABDF3, 0x92C5FC, 0x97CEF8, 0x9ED5FE, 0xA3DDF7, 0xADE6FF, 0xC5E2E9,
     0x405D63, 0xC5C5C5},
    {0xFEFEFE, 0xE5E5E6, 0xA5A5A9, 0x5E5E6C, 0x292748, 0x0C0D37, 0x060737, 0x050636, 0x06063A,
     0x070841, 0x070745},
    {0xFEFEFE, 0xF9F9F9, 0xECECEC, 0xDADADA, 0xC1C2C2, 0x9B9D9F, 0x757D82, 0x53636A, 0x41595F,
     0x3B555D, 0x385359, 0x39575E, 0x3C5A5F, 0x3F5E63},
};

// The outermost left, right and bottom colours (0xF7F7F7, 0xF6F6F6, 0xC5C5C5) are the same in all
// three profiles, so the outer rim stays still when the state changes.
constexpr Profiles kPressed = {
    0x6A9BCC,
    {0xF7F7F7, 0x9B9DA9, 0x172D63, 0x1D5AA6, 0x2E6CB9, 0x3877BC, 0x4282C1, 0x4E89C2, 0x528AC1,
     0x5791C5, 0x5991C5, 0x6398CC, 0x6596CC, 0x6797CB, 0x6595C9, 0x6A9ACC, 0x6A9ACC, 0x6A9BCC},
    {0x6A9BCC, 0x6A9BCC, 0x6498CA, 0x6397C9, 0x6397C9, 0x6295CA, 0x5D94C9, 0x578EC6, 0x558CC4,
     0x4E88C3, 0x3E82BE, 0x3476B9, 0x2D6DBD, 0x1C58A8, 0x19336D, 0x9497A4, 0xF6F6F6},
    {0x0A093C, 0xBEC7DE, 0xB2BCD3, 0x9AB3D4, 0x92ACCC, 0x8AA8CF, 0x87A5CC, 0x7DA7D2, 0x628EB9,
     0x6494C6, 0x6A9BCC, 0x75A1D0},
    {0x75A1D0, 0x7FAADA, 0x87B0DC, 0x8EB8E4, 0x93BFE1, 0x99C6E7, 0x9DCCE2, 0xA6D5E9, 0xBAD2D7,
     0x3E565A, 0xC5C5C5},
    {0xFEFEFE, 0xE4E4E5, 0xA2A2A5, 0x5C5C67, 0x292742, 0x0D0E30, 0x090A30, 0x08092F, 0x090933,
     0x0A0A39, 0x0A0A3C},
    {0xFEFEFE, 0xF9F9F9, 0xECECEC, 0xDADADA, 0xC1C1C1, 0x999B9C, 0x737A7D, 0x505E63, 0x3F5358,
     0x394F55, 0x364D51, 0x374F55, 0x3A5257, 0x3D565A},
};

// The cells each patch holds, as the first and last column index of each patch row.
struct CellSpan {
    // Both ends are inclusive: {6, 16} covers eleven cells.
    int first, last;
};
// Columns before `first` lie outside the rounded corner and stay kEmpty. Row 0 has to start at
// column 6, because topLeftRow0 supplies exactly the eleven colours for columns 6 to 16.
constexpr std::array<CellSpan, kTopRows> kTopLeftCells = {{{6, 16},
                                                           {5, 16},
                                                           {3, 16},
                                                           {3, 16},
                                                           {2, 16},
                                                           {1, 16},
                                                           {1, 16},
                                                           {1, 16},
                                                           {0, 16},
                                                           {0, 16},
                                                           {0, 16}}};
// Not an exact mirror of the left side: row 0 ends at 9 where mirroring column 6 would give 10,
// and row 2 ends at 12 instead of 13. The loops that copy mirrored rows by hand start from a
// matching column.
constexpr std::array<CellSpan, kTopRows> kTopRightCells = {{{0, 9},
                                                            {0, 11},
                                                            {0, 12},
                                                            {0, 13},
                                                            {0, 14},
                                                            {0, 15},
                                                            {0, 15},
                                                            {0, 15},
                                                            {0, 16},
                                                            {0, 16},
                                                            {0, 16}}};
// The last two rows start at columns 3 and 5, in step with the 14 colours of bottomLeftRow2 and
// the 12 of kShadowRow.
constexpr std::array<CellSpan, kBottomRows> kBottomLeftCells = {{{0, 16},
                                                                 {0, 16},
                                                                 {0, 16},
                                                                 {0, 16},
                                                                 {0, 16},
                                                                 {0, 16},
                                                                 {1, 16},
                                                                 {1, 16},
                                                                 {2, 16},
                                                                 {2, 16},
                                                                 {3, 16},
                                                                 {5, 16}}};
// Row 10 ends at 12, one short of the mirrored left span, while row 11 ends at 11, its exact
// mirror.
constexpr std::array<CellSpan, kBottomRows> kBottomRightCells = {{{0, 16},
                                                                  {0, 16},
                                                                  {0, 16},
                                                                  {0, 16},
                                                                  {0, 16},
                                                                  {0, 15},
                                                                  {0, 15},
                                                                  {0, 15},
                                                                  {0, 14},
                                                                  {0, 13},
                                                                  {0, 12},
                                                                  {0, 11}}};

// --- Building the patches -------------------------------------------------------------

constexpr uint32_t kOutside = 0xFEFEFE;

// Channels stay fractional through both blending steps of a cell, and rounding happens once, in
// Join.
struct Rgbf {
    double r, g, b;
};
Rgbf Split(uint32_t hex) {
    return {static_cast<double>((hex >> 16) & 0xFF), static_cast<double>((hex >> 8) & 0xFF),
            static_cast<double>(hex & 0xFF)};
}
Rgbf Lerp(Rgbf a, Rgbf b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Rounds to the nearest integer and clamps to 0 .. 255, so a channel can't spill into its
// neighbour. The top byte stays zero, so a shaded cell can't turn into kEmpty.
uint32_t Join(Rgbf c) {
    const auto channel = [](double v) {
        return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// An edge's colours by distance from the button's outer side, read at a fractional distance;
// before the first colour it fades into the surroundings.
template <size_t N>
Rgbf ProfileAt(const std::array<uint32_t, N>& byDistance, double d) {
    if (d <= -1.0) return Split(kOutside);
    // At d = -0.25 the weight is 0.75: three quarters of the first colour and one quarter of the
    // surroundings.
    if (d < 0.0) return Lerp(Split(kOutside), Split(byDistance[0]), d + 1.0);
    // Keeps the i + 1 below inside the array. With N = 12, d = 11 returns the last colour here,
    // while d = 10.5 goes on and mixes colours 10 and 11 in equal parts.
    if (d >= static_cast<double>(N - 1)) return Split(byDistance[N - 1]);
    const auto i = static_cast<size_t>(d);
    return Lerp(Split(byDistance[i]), Split(byDistance[i + 1]), d - static_cast<double>(i));
}

// One corner seen from its two outer sides: `across` gives the colours by distance from the
// vertical side, `down` by distance from the horizontal side; the outline lies at distance
// acrossOutline and downOutline and turns round the corner with radius kRadius.
template <size_t A, size_t D>
struct Corner {
    // Index 0 is the outermost column, so the left profile fits as it is and the right one has to
    // be reversed.
    std::array<uint32_t, A> across;
    std::array<uint32_t, D> down;
    double acrossOutline;
    // 0 for the top patches, whose outline is row 0, and 1 for the bottom patches, where distance
    // 0 is the shadow row and the outline comes next.
    double downOutline;
};

constexpr double kRadius = 8.0;

// Places a cell relative to the centre of the corner arc and treats four regions: beside the
// vertical side, beside the horizontal side, inside both, and the round quadrant. Since dx and dy
// are distances from the outer sides, this one function serves all four corners and the callers do
// the mirroring.
template <size_t A, size_t D>
uint32_t Shade(const Corner<A, D>& corner, double dx, double dy) {
    // Negative u means the cell lies on the outer side of the arc's centre. For a top patch the
    // centre is at dx = 9.5 and dy = 8.
    const double u = dx - (corner.acrossOutline + kRadius);
    const double v = dy - (corner.downOutline + kRadius);
    if (u < 0 && v >= 0) return Join(ProfileAt(corner.across, dx));
    if (u >= 0 && v < 0) return Join(ProfileAt(corner.down, dy));
    if (u >= 0 && v >= 0) {
        // Inside the straight parts the nearer side decides.
        const bool acrossNearer = dx - corner.acrossOutline <= dy - corner.downOutline;
        // A tie goes to the vertical side. In a top patch dx = 12, dy = 10 compares 10.5 with 10,
        // so the cell takes down[10].
        return Join(acrossNearer ? ProfileAt(corner.across, dx) : ProfileAt(corner.down, dy));
    }
    // Distance inward from the outline, negative outside it. Top left cell column 3, row 2 has u =
    // -6.5 and v = -6, about 8.85 from the centre, so depth is about -0.85. The vertical profile
    // is then read at about 0.65 and the horizontal one at about -0.85, mostly surroundings.
    const double depth = kRadius - std::hypot(u, v);
    // Both u and v are negative here, so the angle lies between 0 and 90 degrees and the result
    // between 0 (level with the centre, at the vertical side) and 1 (at the horizontal side). The
    // cell above gives about 0.47.
    const double towardsDown = std::atan2(-v, -u) / (std::numbers::pi / 2.0);
    // The arc meets the straight parts without a step: as v approaches 0, depth becomes 8 + u, and
    // acrossOutline + depth is just dx, the distance used by the straight branch.
    return Join(Lerp(ProfileAt(corner.across, corner.acrossOutline + depth),
                     ProfileAt(corner.down, corner.downOutline + depth), towardsDown));
}

template <size_t N>
std::array<uint32_t, N> Reversed(const std::array<uint32_t, N>& colours) {
    std::array<uint32_t, N> result = colours;
    std::reverse(result.begin(), result.end());
    return result;
}

// The finished form of a Profiles: the edges are copied unchanged for the stretched lines, and the
// four patches are computed. It is built once and only read while drawing.
struct Image {
    uint32_t face;
    std::array<uint32_t, 18> left;
    std::array<uint32_t, 17> right;
    std::array<uint32_t, 12> top;
    std::array<uint32_t, 11> bottom;
    int firstBottomRow;  // patch row index where the bottom patches start (0 or 2)
    Patch topLeft, bottomLeft, topRight, bottomRight;
};

// A plain std::array starts with indeterminate values, so each cell is set here. DrawPatch relies
// on kEmpty in the cells that no span covers.
Patch EmptyPatch() {
    Patch patch;
    for (auto& row : patch) row.fill(kEmpty);
    return patch;
}

// Fills the cells of `spans` (patch rows firstRow ..) with shade(row, column).
template <size_t R, class ShadeFn>
void FillCells(Patch& patch, const std::array<CellSpan, R>& spans, int firstRow, ShadeFn shade) {
    // The row indexes spans and patch alike, so a firstRow of 2 leaves the first two rows empty
    // and does not move the others up.
    for (int row = firstRow; row < static_cast<int>(R); ++row) {
        for (int column = spans[row].first; column <= spans[row].last; ++column) {
            patch[row][column] = shade(row, column);
        }
    }
}

// Shades every cell first and then overwrites row 0 with the fixed colours, so the two steps can't
// be swapped.
void BuildTopPatches(Image& image, const Profiles& p) {
    const Corner<18, 12> topLeft{p.left, p.top, 1.5, 0.0};
    // The reversed profile goes with the 16 - column below: column 16 of a right patch is distance
    // 0 from the outer side.
    const Corner<17, 12> topRight{Reversed(p.right), p.top, 1.5, 0.0};
    FillCells(image.topLeft, kTopLeftCells, 0,
              [&](int row, int column) { return Shade(topLeft, column, row); });
    FillCells(image.topRight, kTopRightCells, 0,
              [&](int row, int column) { return Shade(topRight, 16 - column, row); });
    // Row 0 as drawn by hand, mirrored on the right.
    for (int i = 0; i < 11; ++i) image.topLeft[0][6 + i] = p.topLeftRow0[i];
    // Starts at 7 because row 0 of the right patch ends at column 9, which is 16 - 7. Column 9
    // therefore takes topLeftRow0[1], and column 0 takes the last colour.
    for (int column = 7; column <= 16; ++column) {
        image.topRight[0][16 - column] = p.topLeftRow0[column - 6];
    }
}

void BuildBottomPatches(Image& image, const Profiles& p) {
    const auto up = Reversed(p.bottom);  // by distance from the bottom side
    const Corner<18, 11> bottomLeft{p.left, up, 1.5, 1.0};
    const Corner<17, 11> bottomRight{Reversed(p.right), up, 1.5, 1.0};
    const int first = image.firstBottomRow;
    // Row 11 is the lowest row, so 11 - row is the distance from the bottom: row 11 gives 0, the
    // shadow, and row 10 gives 1, the outline.
    FillCells(image.bottomLeft, kBottomLeftCells, first,
              [&](int row, int column) { return Shade(bottomLeft, column, 11 - row); });
    FillCells(image.bottomRight, kBottomRightCells, first,
              [&](int row, int column) { return Shade(bottomRight, 16 - column, 11 - row); });
    // The outline row H-2 and the shadow row H-1 as drawn by hand, mirrored on the right.
    for (int i = 0; i < 14; ++i) image.bottomLeft[10][3 + i] = p.bottomLeftRow2[i];
    for (int i = 0; i < 12; ++i) image.bottomLeft[11][5 + i] = kShadowRow[i];
    // Starts at 4 so that the copy ends at column 12, the last cell of this row in
    // kBottomRightCells.
    for (int column = 4; column <= 16; ++column) {
        image.bottomRight[10][16 - column] = p.bottomLeftRow2[column - 3];
    }
    for (int column = 5; column <= 16; ++column) {
        image.bottomRight[11][16 - column] = kShadowRow[column - 5];
    }
}

// The edges repeat the patches' inner borders, so the patches take the edge colours there.
void JoinSeams(Image& image) {
    // Row 10 is the last row of the top patches and touches the vertical edge lines that begin at
    // row 11, so it takes their colours.
    for (int column = 0; column < kPatchColumns; ++column) {
        image.topLeft[10][column] = image.left[column];
        image.topRight[10][column] = image.right[column];
    }
    // Column 0 of a right patch is column W-17, where the stretched top lines arrive.
    for (int row = 0; row < kTopRows; ++row) image.topRight[row][0] = image.top[row];
    // With a short bottom, patch rows 0 and 1 have to stay kEmpty, and the copies below would fill
    // row 0.
    if (image.firstBottomRow != 0) return;
    for (int column = 0; column < kPatchColumns; ++column) {
        image.bottomLeft[0][column] = image.left[column];
        image.bottomRight[0][column] = image.right[column];
    }
    // Patch row 2 is row H-10, which is bottom[1], hence the shift by one.
    for (int row = 2; row < kBottomRows; ++row) image.bottomRight[row][0] = image.bottom[row - 1];
}

// JoinSeams has to come last, since it overwrites cells that the two builders have just shaded.
// tallBottom chooses between twelve bottom rows and only the last ten.
Image BuildImage(const Profiles& p, bool tallBottom) {
    Image image{p.face,       p.left,       p.right,      p.top,       p.bottom, tallBottom ? 0 : 2,
                EmptyPatch(), EmptyPatch(), EmptyPatch(), EmptyPatch()};
    BuildTopPatches(image, p);
    BuildBottomPatches(image, p);
    JoinSeams(image);
    return image;
}

// The cells the normal image leaves open (patch row, column index).
constexpr std::array<std::array<int, 2>, 4> kOpenBottomLeft = {{{6, 11}, {6, 13}, {6, 15}, {7, 9}}};
constexpr std::array<std::array<int, 2>, 8> kOpenBottomRight = {
    {{6, 0}, {6, 2}, {6, 3}, {6, 4}, {6, 7}, {7, 5}, {7, 7}, {8, 4}}};

// Opens the listed cells after the build, because FillCells would otherwise fill them again. They
// then show whatever the surface held before.
Image BuildNormalImage() {
    Image image = BuildImage(kNormal, false);
    for (const auto& [row, column] : kOpenBottomLeft) image.bottomLeft[row][column] = kEmpty;
    for (const auto& [row, column] : kOpenBottomRight) image.bottomRight[row][column] = kEmpty;
    return image;
}

// Built on the first call and kept until the program ends. The initialisation of a local static is
// thread-safe in C++, and later paints only read the image.
const Image& NormalImage() {
    static const Image image = BuildNormalImage();
    return image;
}
const Image& DefaultImage() {
    static const Image image = BuildImage(kDefault, true);
    return image;
}
const Image& PressedImage() {
    static const Image image = BuildImage(kPressed, true);
    return image;
}

// --- Drawing ----------------------------------------------------------------------------

void DrawPatch(HDC dc, const Patch& patch, int rows, int x0, int y0) {
    // A Patch has twelve rows for every corner, but the top ones use eleven, so the caller passes
    // how many to visit.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kPatchColumns; ++column) {
            const uint32_t colour = patch[row][column];
            // The test has to use the raw value, before Rgb converts it to GDI byte order.
            if (colour != kEmpty) PutPixel(dc, x0 + column, y0 + row, looks::Rgb(colour));
        }
    }
}

// Draws the face, then the patches, then the edges over them. It does not clear the surface, so
// kEmpty cells outside the outline keep the earlier content.
void DrawImage(LookCanvas& c, const Image& image) {
    const Extent e = looks::ReadExtent(c);
    const int32_t w = e.w, h = e.h;
    HDC dc = c.SurfaceDC();
    FillBox(dc, 18, 11, w - 34, h - 19, looks::Rgb(image.face));
    DrawPatch(dc, image.topLeft, kTopRows, 0, 0);
    // The offset is h - 12 for the normal image too: its first two patch rows are simply empty.
    DrawPatch(dc, image.bottomLeft, kBottomRows, 0, h - 12);
    DrawPatch(dc, image.topRight, kTopRows, w - 17, 0);
    DrawPatch(dc, image.bottomRight, kBottomRows, w - 17, h - 12);
    // These lines also supply rows h - 12 and h - 11 at the sides, which the normal image's bottom
    // patches leave empty.
    for (int32_t x = 0; x < 18; ++x) DrawLine(c, x, 11, x, h - 10, looks::Rgb(image.left[x]));
    for (int32_t i = 0; i < 17; ++i) {
        DrawLine(c, w - 17 + i, 11, w - 17 + i, h - 10, looks::Rgb(image.right[i]));
    }
    // The stretched part starts at column 17, right after the left patch, and leads to w - 17, the
    // first column of the right patch. Only its length depends on the button's width.
    for (int32_t y = 0; y < 12; ++y) DrawLine(c, 17, y, w - 17, y, looks::Rgb(image.top[y]));
    for (int32_t j = 0; j < 11; ++j) {
        DrawLine(c, 17, h - 11 + j, w - 17, h - 11 + j, looks::Rgb(image.bottom[j]));
    }
}

}  // namespace

void DrawMacOSXNormal(LookCanvas& canvas) {
    DrawImage(canvas, NormalImage());
}
void DrawMacOSXDefault(LookCanvas& canvas) {
    DrawImage(canvas, DefaultImage());
}
void DrawMacOSXPressed(LookCanvas& canvas) {
    DrawImage(canvas, PressedImage());
}

// Hot and pressed select their image whatever the focus is. In states 1 and 4 the focus decides
// between the default and the normal image, and ShowFocus is not consulted.
void DrawMacOSX(LookCanvas& canvas) {
    switch (canvas.ButtonState()) {
        case 2:
            DrawMacOSXDefault(canvas);
            return;
        case 3:
            DrawMacOSXPressed(canvas);
            return;
        case 1:
        case 4:
            if (canvas.HasFocus()) {
                DrawMacOSXDefault(canvas);
            } else {
                DrawMacOSXNormal(canvas);
            }
            return;
        // An unset state draws the normal image even when the control has the focus.
        default:
            DrawMacOSXNormal(canvas);
            return;
    }
}

}  // namespace ridadude
