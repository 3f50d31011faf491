// zelkori2.h - the About box TAboutBox (unit Zelkori2) and the program's links.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The program's web page and mail links, opened from the About box.
inline constexpr char kWebPageLink[] = "https://www.example.org/norvane/";
inline constexpr char kWebPageHost[] = "www.example.org";
inline constexpr char kAuthorMailLink[] = "mailto:norvane@example.org";
inline constexpr char kThanksMailLink[] = "mailto:testers@example.org";

// Product name, version, author line and thanks; the web button and the two labels each open
// their own link with the system's default program and leave the box open.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Handlers, named after control and event.
    void Button1Click(QObject* Sender);   // the web page
    void CommentsClick(QObject* Sender);  // the thanks mail link
    void CopyrightClick(QObject* Sender); // the author mail link

    // Controls, with the designer's names, in declaration order.
    QFrame* Panel1 = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* Button1 = nullptr;

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    QObject* PressedLabel = nullptr; // the label a left button went down on
    bool LabelsSized = false;        // the labels sized to their captions (at the first showing)
};

extern TAboutBox* AboutBox;
