#pragma once
// The picture a page draws its graphs on. Graph pictures of the pages are made and cleared only
// through these two routines.
#include "graph/picture_box.h"
#include "mainwindow/controls.h"

namespace mainwindow {

using GraphPicture = graph::PictureBox;

GraphPicture* makePicture(QWidget* parent, const QString& name, Twips g);
// Erases the picture's drawing and replaces its persistent image by an empty one.
void clearPicture(GraphPicture* picture);

}  // namespace mainwindow
