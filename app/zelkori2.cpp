// zelkori2.cpp - the About box TAboutBox (unit Zelkori2).
#include "zelkori2.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Norvane"));
}
