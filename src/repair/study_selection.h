#pragma once
// The profiles a repair-study command works on: those selected in the page's list that are long
// enough for what the command computes. A profile too short is left out for the command's
// lifetime: its row is deselected, so that every routine the command calls (they read the list)
// passes it over, and selected again when the command ends, when one box names each profile left
// out with its length and the length the computation needs.
#include "core/profile_writes.h"

#include <string>
#include <vector>

class QListWidget;

namespace core {
struct typProfile;
}

namespace mainwindow {
class frmTop;
}

namespace repair {

// What a command computes of each profile, for the words of the box and the least length.
struct StudyWork {
  const char* action;  // what cannot be done: "Ｍ波を計算"
  const char* noun;    // the computation: "Ｍ波の計算"
  // The IRI the computation takes: none, at the study's evaluation length (the S-wave page's base
  // length box), or at any length the box may hold (its own page checks the length against the
  // profiles).
  enum class IRI { None, StudyLength, AnyLength } iri;
};
inline constexpr StudyWork kThreeWaveSplit{"３波長に分解", "３波長分解", StudyWork::IRI::None};
inline constexpr StudyWork kThreeWaveTables{"３波長のIRIを計算", "３波長のIRIの計算", StudyWork::IRI::StudyLength};
inline constexpr StudyWork kMWaveWork{"Ｍ波を計算", "Ｍ波の計算", StudyWork::IRI::StudyLength};
inline constexpr StudyWork kSWaveWork{"Ｓ波を計算", "Ｓ波の計算", StudyWork::IRI::AnyLength};
inline constexpr StudyWork kIdealShapeWork{"理想形状案を計算", "理想形状案の計算", StudyWork::IRI::StudyLength};

// The length (m) a profile at the pitch (m) needs for the work; the study's evaluation length is
// read from the S-wave page's base length box (not used when it holds no number above 0: the
// computation refuses the box itself).
double studyLeastLength(const mainwindow::frmTop& top, const StudyWork& work, double pitch);

// Why the profile is too short for the work, in the words of core::tooShortReason with the length
// it needs (studyLeastLength) beside its own; empty when it is long enough.
std::string studyTooShortReason(const mainwindow::frmTop& top, const StudyWork& work, const core::typProfile& profile);

class StudySelection {
 public:
  // Leaves out the selected profiles of `list` too short for the work. Inside another selection of
  // the same list it does nothing: the outer one has left them out and names them.
  StudySelection(mainwindow::frmTop& top, QListWidget* list, const StudyWork& work);
  ~StudySelection();
  StudySelection(const StudySelection&) = delete;
  StudySelection& operator=(const StudySelection&) = delete;

  bool anyLeftOut() const { return !leftOut_.empty(); }
  // The profiles left out are named in `report` (the end box of a command that writes) instead
  // of a box of their own.
  void reportTo(core::ProfileWrites& report);

 private:
  struct LeftOut {
    int row;
    std::string name;
    std::string reason;
  };
  QListWidget* list_ = nullptr;
  bool outer_ = false;
  std::vector<LeftOut> leftOut_;
  bool reported_ = false;
};

}  // namespace repair
