/*
 * Turns the statistics settings and results into grid layouts and writes them into grids. For each
 * requested side (profile or IRI), makeSide lists every selected series in generation order and
 * sorts them into table order by the dimensions the order list names, with unnamed ones appended.
 * For each aggregation, the series' value texts are formatted once and shared by the data and
 * result layouts. The sort table lists each series' keys, the data table lists the values in
 * generation order under merged row headers, and the result table lays them out in table order,
 * either vertically or transposed. fillStatisticsGrid applies a layout to a grid, and gridCsvLines
 * reads a grid back as CSV lines.
 */
#include "verification/statistics_tables.h"

#include "core/csv_fields.h"
#include "core/grid_routines.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cstdio>

namespace verification {

namespace {

using platform::GridHAlign;
using platform::GridVAlign;

// The four axes of a result series; the IRI side uses all four, the profile side all but kBasis.
enum Dimension { kProfile, kBasis, kBand, kStatistic };

// Key texts indexed by band number from 1, with slot 0 empty; each key starts with a
// four-character prefix such as a01_, which Side::label removes for the result table's header
// lines.
const char* const kBandKeys[] = {"",          "a01_全波長", "a02_長波長", "a03_短波長", "a04_1-OCT",
                                 "a05_2-OCT", "a06_3-OCT",  "a07_4-OCT",  "a08_5-OCT",  "a09_6-OCT",
                                 "a10_7-OCT", "a11_8-OCT",  "a12_9-OCT"};
const char* const kStatKeys[] = {"", "b01_平均", "b02_標準偏差", "b03_最大値", "b04_最小値", "b05_最大小差"};
const char* const kBasisKeys[] = {"", "d01_10m連続", "d02_10m固定", "d03_100m固定", "d04_200m固定"};
// Short labels for the data table's row headers, indexed like the keys above.
const char* const kBandShort[] = {"",     "全波長", "長波長", "短波長", "1oct", "2oct", "3oct",
                                  "4oct", "5oct",   "6oct",   "7oct",   "8oct", "9oct"};
const char* const kStatShort[] = {"", "平均", "標準偏差", "最大値", "最小値", "大小差"};
const char* const kBasisShort[] = {"", "10m連", "10m固", "100m固", "200m固"};

// One result series: a profile, (IRI) a basis, a band and a statistic; g its generation number.
struct Series {
  // g counts from 1 in generation order and is both the series' row in the data table and, as g -
  // 1, its index into the value texts.
  int p = 0, r = 0, b = 0, s = 0, g = 0;
  // Maps a dimension to this series' number on it; the table-order sort compares these numbers.
  int index(Dimension d) const { return d == kProfile ? p : d == kBasis ? r : d == kBand ? b : s; }
};

std::string valueText(double v) { return core::FormatFixed(v, 8); }
std::string kpText(double v) { return core::FormatFixed(v, 3); }

// Picks one statistic's field of a section; statistic 5, and any number outside 1..4, reads Range.
double fieldOf(const core::typSectionStat& section, int statistic) {
  switch (statistic) {
    case 1:
      return section.Mean;
    case 2:
      return section.StdDev;
    case 3:
      return section.Max;
    case 4:
      return section.Min;
    default:
      return section.Range;
  }
}

// What one side's tables are made of.
struct Side {
  bool iri = false;
  // Points into the settings (Prof or IRI), so a Side must not outlive the settings it was made
  // from.
  const typStatList* list = nullptr;
  const typStatSettings* settings = nullptr;
  std::vector<Dimension> dims;   // key columns in order
  std::vector<Dimension> order;  // header lines, outermost first
  std::vector<Series> series;    // generation order
  std::vector<int> sorted;       // table order: indexes into series
  // Counts of the selected bands, statistics and bases; bases is 1 on the profile side, whose
  // series all carry basis 0.
  int bands = 0, stats = 0, bases = 0;
  // Digits of the zero-padded profile number in a profile key.
  int profileWidth = 3;

  // A series' key on one dimension: the profile as its padded number plus name (profile 7 of 12
  // gives 007_ and the name), the other dimensions as the prefixed key texts.
  std::string key(const Series& x, Dimension d) const {
    switch (d) {
      case kProfile: {
        char number[16];
        std::snprintf(number, sizeof number, "%0*d", profileWidth, x.p);
        return std::string(number) + "_" + settings->ProfileName[static_cast<size_t>(x.p)];
      }
      case kBasis:
        return kBasisKeys[x.r];
      case kBand:
        return kBandKeys[x.b];
      default:
        return kStatKeys[x.s];
    }
  }
  // The label a result table shows: the key after its number part.
  std::string label(const Series& x, Dimension d) const {
    if (d == kProfile) return settings->ProfileName[static_cast<size_t>(x.p)];
    // Drops the four-character prefix, so a02_長波長 becomes 長波長; index 0 never reaches here, since
    // bands and statistics start at 1 and kBasis appears only on the IRI side, whose bases start
    // at 1.
    return key(x, d).substr(4);
  }
};

Side makeSide(const typStatSettings& settings, bool iri) {
  Side side;
  side.iri = iri;
  side.settings = &settings;
  side.list = iri ? &settings.IRI : &settings.Prof;
  const typStatList& list = *side.list;
  side.dims = iri ? std::vector<Dimension>{kProfile, kBasis, kBand, kStatistic}
                  : std::vector<Dimension>{kProfile, kBand, kStatistic};
  // Order entries are read from index 1 up to OrderCount, stopping early if the vector is shorter;
  // unknown names are ignored and the basis name counts only on the IRI side.
  for (int k = 1; k <= list.OrderCount && k < static_cast<int>(list.Order.size()); ++k) {
    const std::string& item = list.Order[static_cast<size_t>(k)];
    if (item == "プロファイル")
      side.order.push_back(kProfile);
    else if (item == "IRI算出基準長" && iri)
      side.order.push_back(kBasis);
    else if (item == "帯域")
      side.order.push_back(kBand);
    else if (item == "統計値")
      side.order.push_back(kStatistic);
  }
  // A dimension the list does not name nests innermost, in canonical order.
  for (Dimension d : side.dims)
    if (std::find(side.order.begin(), side.order.end(), d) == side.order.end()) side.order.push_back(d);

  // The profile side makes a single pass with basis 0, so the nested loops below serve both sides.
  std::vector<int> bases{0}, bands, stats;
  if (iri) {
    bases.clear();
    for (int r = 1; r <= kBasisCount; ++r)
      if (list.Basis[static_cast<size_t>(r)] != 0) bases.push_back(r);
  }
  for (int b = 1; b <= kBandCount; ++b)
    if (list.Band[static_cast<size_t>(b)] != 0) bands.push_back(b);
  for (int s = 1; s <= kStatCount; ++s)
    if (list.Stat[static_cast<size_t>(s)] != 0) stats.push_back(s);
  side.bands = static_cast<int>(bands.size());
  side.stats = static_cast<int>(stats.size());
  side.bases = static_cast<int>(bases.size());
  // E.g. 1500 profiles give width 4; fewer than 1000 keep 3.
  side.profileWidth = std::max<int>(3, static_cast<int>(std::to_string(settings.ProfileCount).size()));
  // Series are generated profile outermost, then basis, band and statistic: 2 profiles, 2 bands
  // and 3 statistics give g 1..12, g 7 being profile 2's first band and first statistic. An empty
  // band or statistic selection leaves no series.
  int g = 0;
  for (int p = 1; p <= settings.ProfileCount; ++p)
    for (int r : bases)
      for (int b : bands)
        for (int s : stats) side.series.push_back({p, r, b, s, ++g});

  // Table order: series indexes stably sorted by the header dimensions, outermost first; every
  // dimension is in the order, so distinct series never tie.
  side.sorted.resize(side.series.size());
  for (size_t i = 0; i < side.sorted.size(); ++i) side.sorted[i] = static_cast<int>(i);
  std::stable_sort(side.sorted.begin(), side.sorted.end(), [&side](int x, int y) {
    for (Dimension d : side.order) {
      const int a = side.series[static_cast<size_t>(x)].index(d), b = side.series[static_cast<size_t>(y)].index(d);
      if (a != b) return a < b;
    }
    return false;
  });
  return side;
}

// The statistic does not select the cell: one cell holds every section of a profile, (IRI) basis
// and band in one aggregation, and fieldOf later takes the statistic's field from each section.
const typStatCell& cellOf(const Side& side, const StatisticsResults& results, const Series& x, int aggregation) {
  const size_t a = static_cast<size_t>(aggregation);
  if (side.iri)
    return results.IRIStatTable[static_cast<size_t>(x.p)]
        .Block[a]
        .Row[static_cast<size_t>(x.r)]
        .Cell[static_cast<size_t>(x.b)];
  return results.ProfileStatTable[static_cast<size_t>(x.p)].Row[a].Cell[static_cast<size_t>(x.b)];
}

// The value texts of every series (generation order) in one aggregation, formatted once for the
// data table and the result table.
using SeriesTexts = std::vector<std::vector<std::string>>;
// texts[g - 1] holds the series' section values, section 1 first.
SeriesTexts valueTexts(const Side& side, const StatisticsResults& results, int aggregation) {
  SeriesTexts texts(side.series.size());
  for (size_t i = 0; i < side.series.size(); ++i) {
    const Series& x = side.series[i];
    const typStatCell& cell = cellOf(side, results, x, aggregation);
    texts[i].reserve(static_cast<size_t>(cell.SectionCount));
    for (int j = 1; j <= cell.SectionCount; ++j)
      texts[i].push_back(valueText(fieldOf(cell.Sections[static_cast<size_t>(j)], x.s)));
  }
  return texts;
}

// One row per series in table order: its keys in dims order, then its generation number in the
// last column, which leads back to its data table row.
GridLayout sortTable(const Side& side) {
  GridLayout t;
  const int keys = static_cast<int>(side.dims.size());
  t.cols = keys + 1;
  t.rows = static_cast<int>(side.series.size());
  t.cells.reserve(static_cast<size_t>(t.rows * t.cols));
  for (int c = 1; c <= t.rows; ++c) {
    const Series& x = side.series[static_cast<size_t>(side.sorted[static_cast<size_t>(c - 1)])];
    for (int k = 0; k < keys; ++k) t.cells.push_back({k + 1, c, side.key(x, side.dims[static_cast<size_t>(k)])});
    t.cells.push_back({t.cols, c, std::to_string(x.g)});
  }
  return t;
}

GridLayout dataTable(const Side& side, const StatisticsResults& results, int aggregation, const SeriesTexts& texts) {
  GridLayout t;
  int width = 0;
  // The section width is the IRI grid's count for the aggregation or, on the profile side, the
  // largest band-1 cell count over all profiles.
  if (side.iri) {
    width = results.IRIGrid[static_cast<size_t>(aggregation)].SectionCount;
  } else {
    for (int p = 1; p <= side.settings->ProfileCount; ++p)
      width = std::max(
          width,
          results.ProfileStatTable[static_cast<size_t>(p)].Row[static_cast<size_t>(aggregation)].Cell[1].SectionCount);
  }
  t.rows = static_cast<int>(side.series.size());
  t.cols = width + 2;
  t.colHeaders.assign(static_cast<size_t>(t.cols) + 1, std::string());
  t.colHeaders[1] = "データ件数";
  t.colHeaders[2] = "ABS(Index)";
  if (side.iri)
    for (int j = 1; j <= width; ++j) t.colHeaders[static_cast<size_t>(j) + 2] = std::to_string(j);
  // Row header columns: row number, profile, basis (IRI only), band and statistic.
  t.rowHeaderCols = side.iri ? 5 : 4;
  t.cells.reserve(side.series.size() * (static_cast<size_t>(width) + 2));
  // Header spans rely on generation order: with 2 bands and 3 statistics on the profile side,
  // perProfile is 6, so g 7 (offset 0) starts a 6-row profile span and g 10 (offset 3) a 3-row
  // band span. The modulo only runs for an existing series, when every factor is at least 1.
  const int perBand = side.stats, perBasis = side.bands * perBand,
            perProfile = side.iri ? side.bases * perBasis : perBasis;
  for (const Series& x : side.series) {
    const int row = x.g;
    const int offset = (row - 1) % perProfile;
    int col = 1;
    t.rowHeaderCells.push_back({col++, row, std::to_string(row), 1});
    t.rowHeaderCells.push_back({col++, row, "Prf-" + std::to_string(x.p), offset == 0 ? perProfile : 1});
    if (side.iri) t.rowHeaderCells.push_back({col++, row, kBasisShort[x.r], offset % perBasis == 0 ? perBasis : 1});
    t.rowHeaderCells.push_back({col++, row, kBandShort[x.b], offset % perBand == 0 ? perBand : 1});
    t.rowHeaderCells.push_back({col, row, kStatShort[x.s], 1});

    const typStatCell& cell = cellOf(side, results, x, aggregation);
    t.cells.push_back({1, row, std::to_string(cell.SectionCount)});
    t.cells.push_back({2, row, std::to_string(cell.FirstSectionNo)});
    const std::vector<std::string>& values = texts[static_cast<size_t>(x.g - 1)];
    for (size_t j = 0; j < values.size(); ++j) t.cells.push_back({static_cast<int>(j) + 3, row, values[j]});
  }
  return t;
}

// Series run in table order under header lines of merged labels, sections become KP rows, and each
// value is placed at its section row.
GridLayout resultTable(const Side& side, const StatisticsResults& results, int aggregation, bool vertical,
                       const SeriesTexts& texts) {
  GridLayout t;
  const int M = static_cast<int>(side.series.size());
  const int lines = static_cast<int>(side.order.size());  // header lines
  const int fixed = lines + 1;                            // rows (vertical) or columns before the sections
  const int lead = side.iri ? 2 : 1;                      // columns (vertical) or rows before the series

  // Section rows: one KP text each (profile side), or the from and to KP texts (IRI side).
  std::vector<std::string> fromTexts{std::string()}, toTexts{std::string()};
  if (side.iri) {
    const typSectionGrid& grid = results.IRIGrid[static_cast<size_t>(aggregation)];
    for (int i = 1; i <= grid.SectionCount; ++i) {
      fromTexts.push_back(kpText(grid.Sections[static_cast<size_t>(i)].FromPos));
      toTexts.push_back(kpText(grid.Sections[static_cast<size_t>(i)].ToPos));
    }
  } else if (aggregation == 1) {
    // The whole-range aggregation has a single section row, at the range start.
    fromTexts.push_back(kpText(results.WholeRangeStart));
  } else {
    const ProfileSectionGrid& grid = results.ProfileGrid[static_cast<size_t>(aggregation)];
    const double L = sectionLengthOf(aggregation);
    // The KP of section i is grid.S plus i - 1 steps of L/1000; e.g. L 200 and S 3.5 give 3.7 for
    // section 2.
    for (int i = 1; i <= grid.N; ++i) fromTexts.push_back(kpText((L / 1000) * (i - 1) + grid.S));
  }
  // fromTexts carries an empty slot 0, so N is the section count and the texts index from 1.
  const int N = static_cast<int>(fromTexts.size()) - 1;

  // (line or section position, series position) to (column, row).
  auto at = [vertical](int across, int down, std::string text, GridHAlign h, GridVAlign v) {
    return vertical ? LayoutCell{across, down, std::move(text), h, v} : LayoutCell{down, across, std::move(text), h, v};
  };
  auto span = [vertical](int across, int down, int acrossCount, int downCount) {
    return vertical ? TableSpan{across, down, acrossCount, downCount} : TableSpan{down, across, downCount, acrossCount};
  };
  // Header texts are vertically centred only in the horizontal layout.
  const GridVAlign headerV = vertical ? GridVAlign::Default : GridVAlign::Center;
  size_t values = 0;
  for (const auto& v : texts) values += v.size();
  t.cells.reserve(values + static_cast<size_t>(M * lines + 2 * N + 4));
  // E.g. a vertical IRI table with 2 header lines, 4 series and 10 sections has 6 columns and 13
  // rows.
  t.cols = vertical ? M + lead : N + fixed;
  t.rows = vertical ? N + fixed : M + lead;

  // Fixed headers: the KP captions over the section positions, the kind caption over the series.
  if (side.iri) {
    // The KP captions span every fixed header position; the kind caption sits over the first
    // series and spans all of them when there is more than one.
    t.cells.push_back(at(1, 1, "KP(自)", GridHAlign::Center, GridVAlign::Center));
    t.spans.push_back(span(1, 1, 1, fixed));
    t.cells.push_back(at(2, 1, "KP(至)", GridHAlign::Center, GridVAlign::Center));
    t.spans.push_back(span(2, 1, 1, fixed));
    t.cells.push_back(at(3, 1, "IRI", GridHAlign::Center, headerV));
    if (M > 1) t.spans.push_back(span(3, 1, M, 1));
  } else {
    t.cells.push_back(at(1, 1, "KP", GridHAlign::Center, GridVAlign::Center));
    t.spans.push_back(span(1, 1, 1, fixed));
    t.cells.push_back(at(2, 1, "プロファイル", GridHAlign::Center, headerV));
    if (M > 1) t.spans.push_back(span(2, 1, M, 1));
  }

  // Header lines: runs of equal labels merged, each line on its own.
  for (int k = 1; k <= lines; ++k) {
    const Dimension d = side.order[static_cast<size_t>(k - 1)];
    std::string previous;
    int runStart = 1;
    // Position M + 1 has no label and only closes the last run. E.g. labels A A B: A is written at
    // 1, c 2 is skipped, c 3 adds a two-wide span at 1 and writes B, and c 4 ends without a span
    // for the single B.
    for (int c = 1; c <= M + 1; ++c) {
      std::string label;
      if (c <= M) label = side.label(side.series[static_cast<size_t>(side.sorted[static_cast<size_t>(c - 1)])], d);
      if (c <= M && c > 1 && label == previous) continue;
      if (c - runStart > 1) t.spans.push_back(span(runStart + lead, k + 1, c - runStart, 1));
      if (c > M) break;
      t.cells.push_back(at(c + lead, k + 1, label, GridHAlign::Center, headerV));
      previous = std::move(label);
      runStart = c;
    }
  }

  // Section positions.
  for (int i = 1; i <= N; ++i) {
    t.cells.push_back(at(1, fixed + i, fromTexts[static_cast<size_t>(i)], GridHAlign::Left, GridVAlign::Default));
    if (side.iri)
      t.cells.push_back(at(2, fixed + i, toTexts[static_cast<size_t>(i)], GridHAlign::Left, GridVAlign::Default));
  }

  // Values: value j of a series in section row s + j - 1, or |s| - j + 1 for a negative s; rows
  // outside 1..N are not written.
  for (int c = 1; c <= M; ++c) {
    const Series& x = side.series[static_cast<size_t>(side.sorted[static_cast<size_t>(c - 1)])];
    const int s = cellOf(side, results, x, aggregation).FirstSectionNo;
    const std::vector<std::string>& values = texts[static_cast<size_t>(x.g - 1)];
    for (int j = 1; j <= static_cast<int>(values.size()); ++j) {
      // Worked in long long so negating s and stepping by j cannot overflow int; s = -5 with three
      // values fills rows 5, 4 and 3, and s = 0 writes nothing.
      const long long r = s > 0 ? static_cast<long long>(s) + (j - 1) : static_cast<long long>(-s) - (j - 1);
      if (r < 1 || r > N) continue;
      t.cells.push_back(at(c + lead, fixed + static_cast<int>(r), values[static_cast<size_t>(j - 1)], GridHAlign::Right,
                           GridVAlign::Default));
    }
  }

  // The IRI tables number their series and sections in the grid's own headers.
  if (side.iri) {
    // A header vector with an empty slot 0, a blank for each leading position, then 1..count; e.g.
    // (2, 3) gives "", " ", " ", 1, 2, 3.
    auto numbering = [](int blanks, int count) {
      std::vector<std::string> out(static_cast<size_t>(blanks) + 1, " ");
      out[0].clear();
      for (int i = 1; i <= count; ++i) out.push_back(std::to_string(i));
      return out;
    };
    // Vertically, columns number the series after the lead KP columns and rows number the sections
    // after the header rows; horizontally the two swap.
    t.colHeaders = vertical ? numbering(lead, M) : numbering(fixed, N);
    t.rowHeaders = vertical ? numbering(fixed, N) : numbering(lead, M);
  }
  return t;
}

}  // namespace

// Scans all cells and returns the first one at that position, or an empty string when nothing is
// laid out there.
std::string GridLayout::text(int col, int row) const {
  for (const LayoutCell& cell : cells)
    if (cell.col == col && cell.row == row) return cell.text;
  return {};
}

// Unrequested sides leave their table sets default-constructed.
std::array<StatTableSet, 8> layoutStatisticsTables(const typStatSettings& settings, const StatisticsResults& results,
                                                   bool profileSide, bool iriSide, bool vertical) {
  std::array<StatTableSet, 8> out;
  for (int kind = 0; kind < 2; ++kind) {
    const bool iri = kind == 1;
    if (!(iri ? iriSide : profileSide)) continue;
    const Side side = makeSide(settings, iri);
    for (int a = 1; a <= kAggregationCount; ++a) {
      // Slot kind * 4 + a - 1: the profile side's aggregation a goes to a - 1, the IRI side's to a
      // + 3.
      StatTableSet& set = out[static_cast<size_t>(kind * 4 + a - 1)];
      // Formatted once per aggregation and shared by the data and result tables.
      const SeriesTexts texts = valueTexts(side, results, a);
      set.sort = sortTable(side);
      set.data = dataTable(side, results, a, texts);
      set.result = resultTable(side, results, a, vertical, texts);
    }
  }
  return out;
}

void fillStatisticsGrid(platform::Grid& grid, const GridLayout& layout, bool activeFirstCell) {
  // Redrawing stays off until the whole layout is applied.
  grid.setRedraw(false);
  grid.setMaxRows(0);
  grid.setMaxCols(0);
  // Only a layout asking for more than one row header column, such as a data table's 4 or 5,
  // changes the grid's count; other layouts leave it as it is.
  if (layout.rowHeaderCols > 1 && grid.rowHeaderCols() != layout.rowHeaderCols)
    grid.setRowHeaderCols(layout.rowHeaderCols);
  grid.setMaxCols(layout.cols);
  grid.setMaxRows(layout.rows);
  // Header vectors index from 1 to match grid positions; slot 0 is never written.
  for (size_t col = 1; col < layout.colHeaders.size(); ++col)
    grid.setText(static_cast<int>(col), 0, layout.colHeaders[col]);
  for (size_t row = 1; row < layout.rowHeaders.size(); ++row)
    grid.setText(0, static_cast<int>(row), layout.rowHeaders[row]);
  for (const LayoutCell& cell : layout.cells) {
    grid.setText(cell.col, cell.row, cell.text);
    // Alignment is set only for cells asking for a non-default one.
    if (cell.horizontal != platform::GridHAlign::Default || cell.vertical != platform::GridVAlign::Default)
      grid.setAlignment(cell.col, cell.row, cell.horizontal, cell.vertical);
  }
  for (const TableSpan& span : layout.spans) grid.addSpan(span.col, span.row, span.cols, span.rows);
  for (const RowHeaderCell& cell : layout.rowHeaderCells) {
    grid.setRowHeaderText(cell.headerCol, cell.row, cell.text);
    if (cell.rows > 1) grid.addRowHeaderSpan(cell.headerCol, cell.row, cell.rows);
  }
  // The active cell moves to 1,1 only on request and only when the layout has at least one row and
  // one column.
  if (activeFirstCell && layout.rows > 0 && layout.cols > 0) core::SS_SetActiveCell(grid, 1, 1);
  grid.setRedraw(true);
}

// Reads rows 1..maxRows and columns 1..maxCols, so header row and column are not exported; each
// row becomes one line through core::csvLine, the field vector being reused, and non-positive
// counts give no lines.
std::vector<std::string> gridCsvLines(const platform::Grid& grid) {
  std::vector<std::string> lines;
  const int rows = grid.maxRows(), cols = grid.maxCols();
  lines.reserve(static_cast<size_t>(std::max(rows, 0)));
  std::vector<std::string> fields(static_cast<size_t>(std::max(cols, 0)));
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) fields[static_cast<size_t>(col - 1)] = grid.text(col, row);
    lines.push_back(core::csvLine(fields));
  }
  return lines;
}

}  // namespace verification
