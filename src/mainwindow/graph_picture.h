#pragma once
// The picture a page draws its graphs on. Graph pictures of the pages are made and cleared only
// through these two routines.
#include "mainwindow/controls.h"

namespace mainwindow {

using GraphPicture = QFrame;

GraphPicture* makePicture(QWidget* parent, const QString& name, Twips g);
// Erases the picture's drawing and its persistent image.
void clearPicture(GraphPicture* picture);

}  // namespace mainwindow
