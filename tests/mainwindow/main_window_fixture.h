#pragma once
// A main window opened as at start-up, with page routines that count their calls and, like the
// real redraw routines, clear their page's needs-redraw flag.
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = std::make_unique<mainwindow::frmTop>();
    auto& r = top->routines;
    auto redraw = [this](const char* name, int page) {
      return [this, name, page] {
        ++calls[name];
        top->setNeedsRedraw(page, false);
      };
    };
    r.ReDraw_Profile = redraw("ReDraw_Profile", 1);
    r.ReDraw_Filter = redraw("ReDraw_Filter", 2);
    r.ReDraw_プロファイル分解 = redraw("ReDraw_プロファイル分解", 3);
    r.ReDraw_バンド別低減 = redraw("ReDraw_バンド別低減", 4);
    r.Redraw_PSD = redraw("Redraw_PSD", 5);
    r.ReDraw_IRI = redraw("ReDraw_IRI", 6);
    r.ReDraw_3波長分解 = redraw("ReDraw_3波長分解", 10);
    r.ReDraw_中波長 = redraw("ReDraw_中波長", 11);
    r.ReDraw_短波長 = redraw("ReDraw_短波長", 12);
    r.ReDraw_理想形状 = redraw("ReDraw_理想形状", 13);
    r.Draw_PSD凡例 = [this] { ++calls["Draw_PSD凡例"]; };
    r.Init_帳票 = [this] { ++calls["Init_帳票"]; };
    r.lstProfile_Click = [this] { ++calls["lstProfile_Click"]; };
    r.chkDat_不正項目の色表示 = [this](int mask) { ++calls["chkDat_不正項目の色表示(" + std::to_string(mask) + ")"]; };
    // As the real routine: no position text while the start KP box is blank.
    r.get位置情報 = [this] {
      ++calls["get位置情報"];
      return top->page1->txt緒元[7]->text().isEmpty() ? std::string() : std::string("12.34500-+");
    };
    r.chkDat_ERD上書き = [this] { ++calls["chkDat_ERD上書き"]; };
    r.cmd調整波長_Click = [this](int i) { ++calls["cmd調整波長_Click(" + std::to_string(i) + ")"]; };
    r.optM波表示順序_Click = [this](int i) { ++calls["optM波表示順序_Click(" + std::to_string(i) + ")"]; };
    r.PreView_Fit = [this](QWidget*) { ++calls["PreView_Fit"]; };
    r.PreView_Release = [this] { ++calls["PreView_Release"]; };
    r.excelRunning = [this] { return excelRunning; };
    r.ExcelClose = [this](const std::string& file, bool save) {
      ++calls["ExcelClose(" + file + "," + (save ? "True" : "False") + ")"];
    };
    r.clearVerificationResults = [this] { ++calls["clearVerificationResults"]; };
    top->Form_Load();
    calls.clear();
  }

  int count(const std::string& name) const {
    const auto it = calls.find(name);
    return it == calls.end() ? 0 : it->second;
  }

  // Shows the window at a size that the re-layout lays out, with the layout done.
  void showLaidOut(int widthPixels = 1400, int heightPixels = 900) {
    top->setWindowState(Qt::WindowNoState);
    top->resize(widthPixels, heightPixels);
    top->show();
    top->timResize_Timer();
    calls.clear();
  }

  testing_support::MessageRecorder messages;
  std::unique_ptr<mainwindow::frmTop> top;
  std::map<std::string, int> calls;
  bool excelRunning = false;
};
