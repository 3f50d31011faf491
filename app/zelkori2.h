// zelkori2.h - the About box TAboutBox (unit Zelkori2).
#pragma once

#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

extern TAboutBox* AboutBox;
