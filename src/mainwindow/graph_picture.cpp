#include "mainwindow/graph_picture.h"

namespace mainwindow {

GraphPicture* makePicture(QWidget* parent, const QString& name, Twips g) {
  auto* picture = makePanel(parent, name, g);
  setBackColor(picture, rgb(255, 255, 255));
  return picture;
}

void clearPicture(GraphPicture* picture) {
  if (picture) picture->update();
}

}  // namespace mainwindow
