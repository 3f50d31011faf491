// zelkori3.cpp - the map window TForm3 (unit Zelkori3).
#include "zelkori3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Norvane"));
}
