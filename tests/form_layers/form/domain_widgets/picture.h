#pragma once
// A rule that draws: Qt Widgets in the layer.
#include <QtWidgets/QWidget>
