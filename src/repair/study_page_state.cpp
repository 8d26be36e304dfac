/*
 * Keeps one StudyPageState per main window in a child QObject found by its object name, so the
 * state lives as long as the window. StudyCommand uses its busy flag to refuse a command started
 * while another runs.
 */
#include "repair/study_page_state.h"

#include "mainwindow/main_window.h"

#include <QObject>

namespace repair {

namespace {

constexpr const char* kStateName = "repairStudyState";

class StateHolder : public QObject {
 public:
  explicit StateHolder(QObject* parent) : QObject(parent) { setObjectName(kStateName); }
  StudyPageState state;
};

}  // namespace

std::string studyGraphOptionKey(bool iriView, int g) {
  const std::string head = iriView ? "IRI" : "Profile";
  return g == 0 ? head : head + "_" + std::to_string(g) + "-Oct";
}

StudyPageState& studyState(mainwindow::frmTop& top) {
  auto* holder = static_cast<StateHolder*>(top.findChild<QObject*>(kStateName, Qt::FindDirectChildrenOnly));
  if (!holder) holder = new StateHolder(&top);
  return holder->state;
}

StudyCommand::StudyCommand(mainwindow::frmTop& top) : state_(studyState(top)) {
  // A refused command leaves busy set, so that only the running command's destructor clears it.
  refused_ = state_.busy;
  state_.busy = true;
}

StudyCommand::~StudyCommand() {
  if (!refused_) state_.busy = false;
}

}  // namespace repair
