// The octave decomposition, band-wise reduction and PSD pages with two roads listed beside a 10 m run
// and profiles of 1, 2 and 3 samples: a profile a page cannot compute is named once with its length
// and what the computation needs, the others are computed and drawn, and nothing of a profile
// stays on screen once another is chosen.
#include "graph/graph_fixtures.h"
#include "mainwindow/twips.h"
#include "pages/analysis_window_fixture.h"

#include <QLineEdit>

namespace {

using namespace testing_support;

const char* const kPaneKeys[] = {"Profile", "1-Oct", "2-Oct", "3-Oct", "4-Oct",
                                 "5-Oct",   "6-Oct", "7-Oct", "8-Oct", "9-Oct"};

// The one box that names a profile a page cannot compute.
std::string namedTooShort(const std::string& profile, const std::string& reason) {
  return "次のプロファイルは計算できませんでした。\n\nプロファイル名：" + profile + "\n" + reason;
}
const std::string kOneSplit = namedTooShort("one",
                                            "短すぎるため、オクターブ分解できません。\nオクターブ分解には 0.25 m "
                                            "以上の長さが必要です（このプロファイルは 0 m）。");
const std::string kOnePsd = namedTooShort(
    "one",
    "短すぎるため、PSDを計算できません。\nPSDの計算には 0.25 m 以上の長さが必要です（このプロファイルは 0 m）。");

QColor colourOf(const QPushButton* button) {
  const std::uint32_t c = mainwindow::backColor(button);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The one box that names the profiles a page cannot compute, each with its reason.
std::string namedTooShort(const std::vector<std::pair<std::string, std::string>>& profiles) {
  std::string text = "次のプロファイルは計算できませんでした。";
  for (const auto& [profile, reason] : profiles) text += "\n\nプロファイル名：" + profile + "\n" + reason;
  return text;
}
std::string iriTooShort(const char* need, const char* length) {
  return std::string("短すぎるため、IRIを計算できません。\nIRIの計算には ") + need +
         " m 以上の長さが必要です（このプロファイルは " + length + " m）。";
}

// The rows chosen on a page, the boxes that name what is left out, and the panes then shown.
struct Choice {
  std::vector<int> rows;
  std::vector<std::string> named;
  std::vector<int> panes;
};

class ShortProfilePages : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    layOut();
    std::string text;
    for (const auto& [section, sum] : {std::pair{"プロファイル分解_表示オプション", "合算バンド"},
                                       std::pair{"バンド別低減_表示オプション", "低減合算"}}) {
      text += std::string("[") + section + "]\r\n" + sum + "=距離,高さ,合算,0,0,0\r\n";
      for (const char* key : kPaneKeys) text += std::string(key) + "=距離,高さ," + key + ",0,0,0\r\n";
    }
    text += "[IRI_表示オプション]\r\n10m連続=距離,IRI,10m連続,0,0,0\r\n";
    writeSettings(text);
    // A colour of its own for each profile, so that a drawing shows whose line it holds.
    core::gPalette1 = {0, 0x0000FF, 0x00C000, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x808000};
    core::gPaletteCount1 = 6;
    addShortProfileSet();
  }

  static std::vector<int> shownPanes(const mainwindow::ControlArray<graph::PictureBox>& panes) {
    std::vector<int> shown;
    for (int i = 0; i <= 10; ++i)
      if (panes[i] && !panes[i]->isHidden()) shown.push_back(i);
    return shown;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& m : messages.messages()) t.push_back(m.text);
    return t;
  }
};

// Each choice on the octave page, split in one pass and by convergence: the profiles that can be
// split fill every pane, the one-sample profile is named once and drawn in none.
TEST_F(ShortProfilePages, OctavePageNamesAProfileTooShortToSplitAndDrawsTheOthers) {
  mainwindow::OctavePage& page = *top->page3;
  top->setCurrentPage(3);
  for (int b = 1; b <= 9; ++b) page.chkOct[b - 1]->setChecked(b == 1 || b == 5 || b == 9);
  const std::vector<int> drawn{0, 1, 2, 3, 4};  // profile, sum, bands 1, 5 and 9
  const Choice cases[] = {
      {{kRoad1, kOne}, {kOneSplit}, drawn},
      {{kOne}, {kOneSplit}, {}},
      {{kTwo}, {}, drawn},
      {{kThree}, {}, drawn},
      {{kTen}, {}, drawn},
      {{kRoad1, kRoad2, kTen, kOne, kTwo, kThree}, {kOneSplit}, drawn},
  };
  for (const bool converging : {false, true}) {
    // The other method splits every profile again, as a click of the box has them.
    top->page2->chk_FFT収束演算->setChecked(converging);
    for (int k = 1; k <= 6; ++k) analysisOf(k).OctaveBands[1].Valid = false;
    for (const Choice& c : cases) {
      SCOPED_TRACE(testing::Message() << "converging " << converging << ", rows " << testing::PrintToString(c.rows));
      choose(page.lstプロファイル分解, {kRoad2});
      press(page.cmdGo_OctBand);
      choose(page.lstプロファイル分解, c.rows);
      messages.clear();
      press(page.cmdGo_OctBand);
      EXPECT_EQ(texts(), c.named);
      if (!c.named.empty()) { EXPECT_EQ(messages.last().title, "警告"); }
      EXPECT_EQ(shownPanes(page.picプロファイル分解), c.panes);
      // The road drawn before is gone from the profile pane when it is not chosen.
      const int road2Pixels =
          graph_testing::countColour(page.picプロファイル分解[0]->snapshot(), colourOf(page.cmdColor_OctBand[kRoad2]));
      if (std::find(c.rows.begin(), c.rows.end(), kRoad2) == c.rows.end()) { EXPECT_EQ(road2Pixels, 0); }
      EXPECT_EQ(analysisOf(kOne + 1).OctaveBands[1].Valid, false);
      EXPECT_EQ(top->cmdMakeErd[1]->isEnabled(), !c.panes.empty());
      expectIdle();
    }
  }
}

TEST_F(ShortProfilePages, BandReductionPageNamesAProfileTooShortToSplitAndDrawsTheOthers) {
  mainwindow::BandReductionPage& page = *top->page4;
  top->setCurrentPage(4);
  page.txt_バンド別低減ライン[2]->setText(QStringLiteral("1"));
  page.txt_バンド別低減ライン[6]->setText(QStringLiteral("0.2"));
  const std::vector<int> allPanes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const Choice cases[] = {
      {{kRoad1, kOne}, {kOneSplit}, allPanes},
      {{kOne}, {kOneSplit}, {}},
      {{kTwo}, {}, allPanes},
      {{kThree}, {}, allPanes},
      {{kTen}, {}, allPanes},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.rows));
    choose(page.lstバンド別低減, {kRoad2});
    press(page.cmdGo_バンド別低減);
    choose(page.lstバンド別低減, c.rows);
    messages.clear();
    press(page.cmdGo_バンド別低減);
    EXPECT_EQ(texts(), c.named);
    EXPECT_EQ(shownPanes(page.picバンド別低減), c.panes);
    if (std::find(c.rows.begin(), c.rows.end(), kRoad2) == c.rows.end()) {
      EXPECT_EQ(
          graph_testing::countColour(page.picバンド別低減[0]->snapshot(), colourOf(page.cmdColor_バンド別低減[kRoad2])),
          0);
    }
    EXPECT_FALSE(analysisOf(kOne + 1).BandReduction[1].Valid);
    EXPECT_EQ(top->cmdMakeErd[2]->isEnabled(), !c.panes.empty());
    expectIdle();
  }
}

// The PSD page recomputes at every click. One sample has no spectrum, in any mode: that profile is
// named once and drawn in no curve, and the roads chosen with it are drawn.
TEST_F(ShortProfilePages, PsdPageNamesAProfileTooShortForASpectrumInEveryMode) {
  mainwindow::PsdPage& page = *top->page5;
  top->setCurrentPage(5);
  page.txt_平滑化処理->setText(QStringLiteral("3"));
  const QColor road1 = colourOf(page.cmdColor_PSD[kRoad1]), road2 = colourOf(page.cmdColor_PSD[kRoad2]);
  struct Mode {
    int window, padding;  // the options chosen: window 0 none, 1 Hann, 2 Hamming; padding 0 fold, 1 zeros
    bool smoothed, ratio;
  };
  for (const Mode mode : {Mode{0, 0, false, false}, Mode{1, 1, false, false}, Mode{2, 0, true, false},
                          Mode{0, 1, false, true}, Mode{1, 0, true, true}}) {
    SCOPED_TRACE(testing::Message() << "window " << mode.window << ", padding " << mode.padding << ", smoothed "
                                    << mode.smoothed << ", ratio " << mode.ratio);
    page.optPsdWindow[mode.window]->setChecked(true);
    page.optPsd不足処理[mode.padding]->setChecked(true);
    page.chk平滑化->setChecked(mode.smoothed);
    page.chkPSD比->setChecked(mode.ratio);

    // Chosen alone it is named, and the road drawn before is gone.
    choose(page.lstPSD, {kRoad2});
    ASSERT_GT(graph_testing::countColour(page.picPSD->snapshot(), road2), 0);
    messages.clear();
    choose(page.lstPSD, {kOne});
    EXPECT_EQ(texts(), std::vector<std::string>{kOnePsd});
    EXPECT_EQ(graph_testing::countColour(page.picPSD->snapshot(), road2), 0);
    EXPECT_FALSE(analysisOf(kOne + 1).PSD.Valid);

    // Beside the roads it is named at the click that chooses it; the roads are drawn (against the
    // first road in the ratio mode).
    choose(page.lstPSD, {kRoad1, kRoad2});
    messages.clear();
    page.lstPSD->item(kOne)->setSelected(true);
    EXPECT_EQ(texts(), std::vector<std::string>{kOnePsd});
    const QImage drawn = page.picPSD->snapshot();
    EXPECT_EQ(graph_testing::countColour(drawn, road1) > 0, !mode.ratio);
    EXPECT_GT(graph_testing::countColour(drawn, road2), 0);
    // A later click of the same choice does not name it again.
    page.lstPSD->item(kTwo)->setSelected(true);
    EXPECT_EQ(messages.count(), 1u);
    expectIdle();
  }
  // Two, three and 41 samples have spectra.
  messages.clear();
  choose(page.lstPSD, {kTen, kTwo, kThree});
  EXPECT_EQ(messages.count(), 0u);
  for (int row : {kTen, kTwo, kThree}) EXPECT_TRUE(analysisOf(row + 1).PSD.Valid) << row;
}

// The IRI page computes and draws the chosen profiles that take the typed length and names every
// other one, with its length and the length it needs, in one box at the end; the roads' results
// are those of the roads chosen alone. When no chosen profile takes the length, one warning says so.
TEST_F(ShortProfilePages, IriPageComputesTheProfilesThatTakeTheLengthAndNamesTheOthersInOneBox) {
  mainwindow::IriPage& page = *top->page6;
  top->setCurrentPage(6);
  const auto run = [&](const std::vector<int>& rows, const char* length) {
    choose(page.lstIRI, rows);
    page.txt_IRI評価値->setText(QString::fromUtf8(length));
    messages.clear();
    press(page.cmdGo_IRI);
  };
  run({kRoad1, kRoad2, kTen, kOne, kTwo, kThree}, "10");
  EXPECT_EQ(texts(), std::vector<std::string>{namedTooShort({{"ten", iriTooShort("10.25", "10")},
                                                             {"one", iriTooShort("10.25", "0")},
                                                             {"two", iriTooShort("10.25", "0.25")},
                                                             {"three", iriTooShort("10.25", "0.5")}})});
  EXPECT_EQ(messages.last().title, "警告");
  const QImage drawn = page.picIRI[0]->snapshot();
  EXPECT_GT(graph_testing::countColour(drawn, colourOf(page.cmdColor_IRI[kRoad1])), 0);
  EXPECT_GT(graph_testing::countColour(drawn, colourOf(page.cmdColor_IRI[kRoad2])), 0);
  EXPECT_FALSE(top->needsRedraw(6));
  EXPECT_TRUE(top->cmdMakeErd[4]->isEnabled());
  expectIdle();
  std::vector<core::typProfileAnalysis> withTheOthers{analysisOf(kRoad1 + 1), analysisOf(kRoad2 + 1)};
  ASSERT_GT(withTheOthers[0].IRI10mCount, 0);

  // The roads alone, computed at another length and again at 10 m.
  run({kRoad1, kRoad2}, "20");
  run({kRoad1, kRoad2}, "10");
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(page.picIRI[0]->snapshot(), drawn);  // nothing of the others was drawn
  for (int road : {kRoad1, kRoad2}) {
    const core::typProfileAnalysis& alone = analysisOf(road + 1);
    const core::typProfileAnalysis& before = withTheOthers[static_cast<size_t>(road)];
    EXPECT_EQ(alone.IRI10mCount, before.IRI10mCount) << road;
    EXPECT_EQ(alone.IRI10m.Values, before.IRI10m.Values) << road;
    for (size_t band = 1; band <= 9; ++band)
      EXPECT_EQ(alone.IRI10mBands[band].Values, before.IRI10mBands[band].Values) << road << " band " << band;
    EXPECT_EQ(alone.IRIWhole, before.IRIWhole) << road;
  }

  struct Case {
    std::vector<int> rows;
    const char* length;
    std::string message;
    int computed;  // the row computed, -1 for none
  };
  const Case cases[] = {
      {{kTen, kOne}, "10", "IRIの評価値は 9.75 以下で指定して下さい。", -1},
      {{kTen, kOne}, "9.75", namedTooShort({{"one", iriTooShort("10", "0")}}), kTen},
      {{kOne, kTwo}, "10", namedTooShort({{"one", iriTooShort("0.5", "0")}, {"two", iriTooShort("0.5", "0.25")}}), -1},
      {{kRoad1, kThree}, "abc", "IRIの評価値は数値で指定して下さい。", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.rows) << ", length " << c.length);
    run(c.rows, c.length);
    EXPECT_EQ(texts(), std::vector<std::string>{c.message});
    if (c.computed >= 0) {
      EXPECT_EQ(analysisOf(c.computed + 1).IRI10mCount, 1);
      EXPECT_EQ(analysisOf(c.computed + 1).IRIEvalLength, 9.75);
    }
    expectIdle();
  }
}

// Enter in the length box with a new length runs the IRI and redraws the page: the profiles too short
// for it are named once, not once for the run and again for the redraw.
TEST_F(ShortProfilePages, EnterWithANewLengthNamesTheProfilesTooShortOnce) {
  mainwindow::IriPage& page = *top->page6;
  top->setCurrentPage(6);
  choose(page.lstIRI, {kRoad1, kTen, kThree});
  page.txt_IRI評価値->setText(QStringLiteral("5"));
  press(page.cmdGo_IRI);
  ASSERT_EQ(texts(), std::vector<std::string>{namedTooShort({{"three", iriTooShort("5.25", "0.5")}})});
  messages.clear();
  page.txt_IRI評価値->setText(QStringLiteral("20"));
  Q_EMIT page.txt_IRI評価値->returnPressed();
  EXPECT_EQ(texts(), std::vector<std::string>{
                         namedTooShort({{"ten", iriTooShort("20.25", "10")}, {"three", iriTooShort("20.25", "0.5")}})});
  EXPECT_EQ(analysisOf(kRoad1 + 1).IRIEvalLength, 20);
  EXPECT_FALSE(top->needsRedraw(6));
  expectIdle();
}

}  // namespace
