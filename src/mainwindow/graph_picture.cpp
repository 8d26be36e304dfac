/*
 * Creates graph pictures sized in twips on a white background, and clears them, ignoring a null
 * picture.
 */
#include "mainwindow/graph_picture.h"

namespace mainwindow {

GraphPicture* makePicture(QWidget* parent, const QString& name, Twips g) {
  auto* picture = new GraphPicture(parent);
  // An empty name leaves the object name unset.
  if (!name.isEmpty()) picture->setObjectName(name);
  setGeometryTwips(picture, g.left, g.top, g.width, g.height);
  picture->setBackColor(0xFFFFFF);
  return picture;
}

void clearPicture(GraphPicture* picture) {
  if (!picture) return;
  picture->ClearPicture();
  picture->Cls();
}

}  // namespace mainwindow
