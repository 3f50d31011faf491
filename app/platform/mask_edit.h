// mask_edit.h - the masked field: a QLineEdit driven by an edit mask in the old class library's
// notation.
#pragma once

#include <QLineEdit>

#include <functional>
#include <vector>

namespace norvane {

// A one-line field with an edit mask such as "99/99/9999;1;_" or "cccccc;0;_":
//   "9" an optional digit, "0" a required digit, "c" an optional and "C" a required character of
//   any kind, "l"/"L" an optional/required letter, "a"/"A" an optional/required letter or digit,
//   "/" the date separator, "\" makes the next character a literal; any other character is a
//   literal. After the first ";" comes "1" when the literals belong to the field's text or "0"
//   when they do not, and after the second ";" the character shown in empty positions.
// Text() is what the program reads: with "1" every position, literals included, empty positions
// as blanks; with "0" the non-literal positions only, empty positions at the end removed and
// other empty positions as blanks. OnChange runs on every change of the text, whether typed or
// set by the program, as long as it is attached.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    // Sets the mask; dateSeparator is shown for each "/".
    void SetEditMask(const QString& mask, QChar dateSeparator);

    QString Text() const;
    // Lays text into the mask's positions (with "1" one character per position, literals
    // included; with "0" one character per non-literal position); a blank leaves a position empty.
    void SetText(const QString& text);

    std::function<void(QObject* Sender)> OnChange;

  private:
    struct Position {
        bool Literal = false;
        QChar Char; // the literal, for literal positions
    };
    std::vector<Position> Positions;
    bool SaveLiterals = true;
    QChar Blank = QLatin1Char('_');
};

} // namespace norvane
