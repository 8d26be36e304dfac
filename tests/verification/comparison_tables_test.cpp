/*
 * Checks the tables and CSV lines built from comparison results, in the cross form (form 0) and
 * the single-list form (form 1), with and without IRI and PSD columns. The Fixture fills a
 * ComparisonResults for n profiles named A, B, ... from index 1. It stores each pair's value at
 * at(j, i), with the later profile first. It then packs pointers to its results and names into a
 * TableRequest. The texts and hasSpan helpers read a TableLayout back by 1-based column and row,
 * so each test can state whole rows and the merged cells expected of them.
 */
#include "verification/comparison_tables.h"

#include <gtest/gtest.h>

namespace {

using namespace verification;

// Results of n profiles whose pairs carry the given correlation values, lags and IRI values.
struct Fixture {
  ComparisonResults results;
  // Index 0 stays empty so that profile k's name is names[k], matching the 1-based profile
  // numbers.
  std::vector<std::string> names{""};

  explicit Fixture(int n) {
    // reset(n) sizes the results for n profiles before the per-profile iri and psd entries,
    // indexed by profile number, are set.
    results.reset(n);
    for (int k = 1; k <= n; ++k) {
      names.push_back(std::string(1, static_cast<char>('A' + k - 1)));
      // Profile k gets IRI 1 + k/10 and PSD 0.5k: A has 1.1 and 0.5, B has 1.2 and 1.0, as the
      // tables below show.
      results.iri[static_cast<size_t>(k)] = 1.0 + k / 10.0;
      results.psd[static_cast<size_t>(k)] = 0.5 * k;
    }
  }
  void pair(int i, int j, double value, int lag = 0) {
    // Pairs are stored with the later profile first, at(j, i) for i < j, the same way the
    // comparison tests read them.
    core::typXCorrResult& r = results.at(j, i);
    // Every kind reads the same value, so one call serves all four; the lag is what the shift kind
    // shows. Computed = 1 marks the pair as having a result, and pairs never passed here show no
    // value.
    r.Correlation = {value, lag};
    r.MatchDegree = {value, lag};
    r.SDRatio = value;
    r.Computed = 1;
  }
  TableRequest request(int kind, int form, bool iri = false, bool psd = false) const {
    // The request holds pointers into this fixture, so the fixture must outlive any table built
    // from it.
    return {&results, &names, kind, form, iri, psd};
  }
};

std::vector<std::string> texts(const TableLayout& t, int row) {
  std::vector<std::string> out;
  // Columns and rows are 1-based; row 1 is the heading row.
  for (int col = 1; col <= t.cols; ++col) out.push_back(t.text(col, row));
  return out;
}

// Looks for a merged cell by its top-left corner and its extent in columns and rows.
bool hasSpan(const TableLayout& t, int col, int row, int cols, int rows) {
  for (const TableSpan& s : t.spans)
    if (s.col == col && s.row == row && s.cols == cols && s.rows == rows) return true;
  return false;
}

TEST(ComparisonTable, TwoProfilesInEitherForm) {
  Fixture f(2);
  f.pair(1, 2, 0.123456);
  // Cross form with IRI: one row per profile, one column per partner after the first, then the
  // base and overall averages; 0.123456 shows as 0.12346, with five decimals.
  const TableLayout cross = comparisonTable(f.request(kCorrelation, 0, true));
  EXPECT_EQ(cross.cols, 5);
  EXPECT_EQ(cross.rows, 3);
  EXPECT_EQ(texts(cross, 1), (std::vector<std::string>{"", "IRI値", "B", "平均(基準)", "平均(全体)"}));
  EXPECT_EQ(texts(cross, 2), (std::vector<std::string>{"A", "1.10000", "0.12346", "0.12346", "0.12346"}));
  // The last profile is no one's base in this form, so its value and average cells stay empty.
  EXPECT_EQ(texts(cross, 3), (std::vector<std::string>{"B", "1.20000", "", "", ""}));
  EXPECT_TRUE(cross.spans.empty());

  // In the single form each pair gets its own row of partner and value; the heading 平均 covers
  // columns 4 to 6, the only merge here.
  const TableLayout single = comparisonTable(f.request(kCorrelation, 1));
  EXPECT_EQ(single.cols, 6);
  EXPECT_EQ(single.rows, 3);
  EXPECT_EQ(texts(single, 1), (std::vector<std::string>{"", "組み合わせ", "算出値", "平均", "", ""}));
  EXPECT_EQ(texts(single, 2), (std::vector<std::string>{"A", "B", "0.12346", "0.12346", "0.12346", "0.12346"}));
  EXPECT_EQ(texts(single, 3), (std::vector<std::string>{"B", "B", "", "", "", ""}));
  EXPECT_TRUE(hasSpan(single, 4, 1, 3, 1));
}

TEST(ComparisonTable, FourProfilesSingleTableBlocksAndMerges) {
  Fixture f(4);
  // values[i][j] is the value of pair i-j for i < j: A-B 0.1, A-C 0.2, A-D 0.3, B-C 0.4, B-D 0.5,
  // C-D 0.6.
  const double values[5][5] = {{}, {0, 0, 0.1, 0.2, 0.3}, {0, 0, 0, 0.4, 0.5}, {0, 0, 0, 0, 0.6}};
  for (int i = 1; i <= 3; ++i)
    for (int j = i + 1; j <= 4; ++j) f.pair(i, j, values[i][j]);
  const TableLayout t = comparisonTable(f.request(kSDRatio, 1, true, true));
  // Eight rows: the heading, three rows for A's pairs, two for B's, one for C's and one for D as
  // the last profile.
  EXPECT_EQ(t.cols, 8);
  EXPECT_EQ(t.rows, 8);
  EXPECT_EQ(texts(t, 1), (std::vector<std::string>{"", "IRI値", "PSD値", "組み合わせ", "算出値", "平均", "", ""}));
  // Column 6 is A's mean, (0.1 + 0.2 + 0.3) / 3 = 0.2; column 7 here also holds the mean of A's
  // pairs; column 8 is the mean of all six, 2.1 / 6 = 0.35.
  EXPECT_EQ(texts(t, 2),
            (std::vector<std::string>{"A", "1.10000", "0.50000", "B", "0.10000", "0.20000", "0.20000", "0.35000"}));
  EXPECT_EQ(texts(t, 4), (std::vector<std::string>{"", "", "", "D", "0.30000", "", "", ""}));
  // B's mean is (0.4 + 0.5) / 2 = 0.45; column 7 holds the mean of the pairs without A, (0.4 + 0.5
  // + 0.6) / 3 = 0.5.
  EXPECT_EQ(texts(t, 5),
            (std::vector<std::string>{"B", "1.20000", "1.00000", "C", "0.40000", "0.45000", "0.50000", ""}));
  EXPECT_EQ(texts(t, 7), (std::vector<std::string>{"C", "1.30000", "1.50000", "D", "0.60000", "0.60000", "", ""}));
  EXPECT_EQ(texts(t, 8), (std::vector<std::string>{"D", "1.40000", "2.00000", "D", "", "", "", ""}));
  for (int col : {1, 2, 3, 6}) {
    EXPECT_TRUE(hasSpan(t, col, 2, 1, 3)) << col;  // block 1, rows 2-4
    EXPECT_TRUE(hasSpan(t, col, 5, 1, 2)) << col;  // block 2, rows 5-6
  }
  EXPECT_TRUE(hasSpan(t, 7, 2, 1, 3));
  EXPECT_TRUE(hasSpan(t, 7, 5, 1, 4));  // pairs without A: rows 5 to the last
  EXPECT_TRUE(hasSpan(t, 8, 2, 1, 7));
  // Eight block merges, two in column 7, one in column 8 and the heading's 平均 over columns 6 to 8
  // make twelve; the one-row blocks of C and D add none.
  EXPECT_EQ(t.spans.size(), 12u);
}

TEST(ComparisonTable, CrossAveragesAreOfTheShownTextsSingleOnesOfTheValues) {
  Fixture f(4);
  f.pair(1, 2, 0.000004);
  f.pair(1, 3, 0.000004);
  f.pair(1, 4, 0.000009);
  f.pair(2, 3, 0.5);
  f.pair(2, 4, 0.25);
  f.pair(3, 4, 0.125);
  // Cross form for match degree without IRI or PSD: six columns, with the overall mean in column
  // 6.
  const TableLayout cross = comparisonTable(f.request(kMatchDegree, 0));
  // A's texts are 0.00000, 0.00000 and 0.00001; their mean, 0.0000033, shows as 0.00000, whereas
  // the mean of the values, 0.0000057, would round to 0.00001.
  EXPECT_EQ(texts(cross, 2), (std::vector<std::string>{"A", "0.00000", "0.00000", "0.00001", "0.00000", "0.14584"}));
  // B's mean is (0.5 + 0.25) / 2 = 0.375; from row 3 down, column 6 holds the mean of the pairs
  // without A, (0.5 + 0.25 + 0.125) / 3 = 0.29167, merged over rows 3 to 5.
  EXPECT_EQ(texts(cross, 3), (std::vector<std::string>{"B", "", "0.50000", "0.25000", "0.37500", "0.29167"}));
  EXPECT_EQ(texts(cross, 4), (std::vector<std::string>{"C", "", "", "0.12500", "0.12500", ""}));
  EXPECT_TRUE(hasSpan(cross, 6, 3, 1, 3));
  const TableLayout single = comparisonTable(f.request(kMatchDegree, 1));
  EXPECT_EQ(single.text(4, 2), "0.00001");  // the mean of the values, 0.0000057
}

TEST(ComparisonTable, ShiftsAreWholeNumbersAndAbsentValuesStayOutOfTheAverages) {
  Fixture f(3);
  f.pair(1, 2, 0.9, -3);
  f.pair(1, 3, 0.9, 12);  // pair (2, 3) has no result
  // Lags -3 and 12 show as whole numbers, but their mean 4.5 keeps five decimals; pair (2, 3) was
  // never set, so B's row and the mean without A stay empty.
  const TableLayout t = comparisonTable(f.request(kShift, 0));
  EXPECT_EQ(texts(t, 2), (std::vector<std::string>{"A", "-3", "12", "4.50000", "4.50000"}));
  EXPECT_EQ(texts(t, 3), (std::vector<std::string>{"B", "", "", "", ""}));
}

TEST(ComparisonCsv, ThreeProfilesInEitherForm) {
  Fixture f(3);
  f.names = {"", "A", "B,2", "C"};
  f.pair(1, 2, 0.25, -3);
  f.pair(1, 3, 0.5, 12);
  f.pair(2, 3, 0.75, 2);
  // A name holding a comma is quoted, and the title line is the quoted kind name padded with
  // commas. A's overall mean is (-3 + 12 + 2) / 3 = 3.66667, and B's row shows the one pair
  // without A, 2.
  const std::vector<std::string> cross = comparisonCsvLines(f.request(kShift, 0, true, true));
  EXPECT_EQ(cross, (std::vector<std::string>{"\"ずらし量\",,,,,,,", ",IRI値,PSD値,\"B,2\",C,平均(基準),平均(全体)",
                                             "A,1.10000,0.50000,-3,12,4.50000,3.66667",
                                             "\"B,2\",1.20000,1.00000,,2,2.00000,2.00000", "C,1.30000,1.50000,,,"}));
  // Single form with PSD only: A's mean is (0.25 + 0.5) / 2 = 0.375 and the overall mean (0.25 +
  // 0.5 + 0.75) / 3 = 0.5; B's row shows the one pair without A, 0.75.
  const std::vector<std::string> single = comparisonCsvLines(f.request(kCorrelation, 1, false, true));
  EXPECT_EQ(single, (std::vector<std::string>{"\"相互相関値\",,,,,,,", ",PSD値,組み合わせ,算出値,平均,,",
                                              "A,0.50000,\"B,2\",0.25000,0.37500,0.37500,0.50000", ",,C,0.50000,,",
                                              "\"B,2\",1.00000,C,0.75000,0.75000,0.75000,", "C,1.50000,C,,"}));
}

TEST(ComparisonCsv, TwoProfilesAndTheRowsOfALargerTable) {
  Fixture f(2);
  f.pair(1, 2, 0.5);
  EXPECT_EQ(comparisonCsvLines(f.request(kSDRatio, 0)),
            (std::vector<std::string>{"\"標準偏差比\",,,,,,,", ",B,平均(基準),平均(全体)", "A,0.50000,0.50000,0.50000",
                                      "B,,"}));
  EXPECT_EQ(comparisonCsvLines(f.request(kSDRatio, 1)),
            (std::vector<std::string>{"\"標準偏差比\",,,,,,,", ",組み合わせ,算出値,平均,,",
                                      "A,B,0.50000,0.50000,0.50000,0.50000", "B,B,,"}));

  Fixture g(4);
  for (int i = 1; i <= 3; ++i)
    for (int j = i + 1; j <= 4; ++j) g.pair(i, j, 0.1 * (i + j));
  const std::vector<std::string> cross = comparisonCsvLines(g.request(kSDRatio, 0));
  // Index 4 is C's row in the cross form, with C-D's 0.7 as both value and mean.
  EXPECT_EQ(cross[4], "C,,,0.70000,0.70000,,");
  EXPECT_EQ(cross[5], "D,,,,");
  const std::vector<std::string> single = comparisonCsvLines(g.request(kSDRatio, 1));
  // In the single form A takes indices 2 to 4 and B takes 5 and 6, so index 7 is C's row with its
  // one pair, C-D.
  EXPECT_EQ(single[7], "C,D,0.70000,0.70000,");
}

}  // namespace
