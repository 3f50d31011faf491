// mask_edit.cpp - the masked field: a QLineEdit driven by an edit mask in the old class library's
// notation.
#include "platform/mask_edit.h"

namespace norvane {
namespace {

// The Qt input-mask character for one edit position of the old notation, or nothing for a literal.
QChar QtMaskChar(QChar c) {
    switch (c.unicode()) {
    case '9':
        return QLatin1Char('0');
    case '0':
        return QLatin1Char('9');
    case 'c':
        return QLatin1Char('x');
    case 'C':
        return QLatin1Char('X');
    case 'l':
        return QLatin1Char('a');
    case 'L':
        return QLatin1Char('A');
    case 'a':
        return QLatin1Char('n');
    case 'A':
        return QLatin1Char('N');
    default:
        return QChar();
    }
}

} // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A copy runs, so that the handler may detach or replace itself while it runs.
        if (const auto handler = OnChange) {
            handler(this);
        }
    });
}

void TMaskEdit::SetEditMask(const QString& mask, QChar dateSeparator) {
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString& body = parts.value(0);
    SaveLiterals = parts.size() < 2 || parts[1] != QLatin1String("0");
    Blank = parts.size() > 2 && !parts[2].isEmpty() ? parts[2][0] : QLatin1Char('_');

    Positions.clear();
    QString qtMask;
    for (qsizetype i = 0; i < body.size(); ++i) {
        QChar c = body[i];
        const QChar qtChar = QtMaskChar(c);
        if (!qtChar.isNull()) {
            Positions.push_back({false, QChar()});
            qtMask += qtChar;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            c = body[++i];
        } else if (c == QLatin1Char('/')) {
            c = dateSeparator;
        }
        Positions.push_back({true, c});
        qtMask += QLatin1Char('\\');
        qtMask += c;
    }
    setInputMask(qtMask + QLatin1Char(';') + Blank);
    setMaxLength(static_cast<int>(Positions.size()));
}

QString TMaskEdit::Text() const {
    const QString shown = displayText();
    QString out;
    for (std::size_t i = 0; i < Positions.size(); ++i) {
        if (Positions[i].Literal) {
            if (SaveLiterals) {
                out += Positions[i].Char;
            }
            continue;
        }
        const QChar c = static_cast<qsizetype>(i) < shown.size() ? shown[i] : Blank;
        out += c == Blank ? QLatin1Char(' ') : c;
    }
    if (!SaveLiterals) {
        while (out.endsWith(QLatin1Char(' '))) {
            out.chop(1);
        }
    }
    return out;
}

void TMaskEdit::SetText(const QString& text) {
    QString laid;
    qsizetype next = 0;
    for (const Position& position : Positions) {
        if (position.Literal) {
            laid += position.Char;
            if (SaveLiterals) {
                ++next;
            }
            continue;
        }
        const QChar c = next < text.size() ? text[next] : QLatin1Char(' ');
        ++next;
        laid += c == QLatin1Char(' ') ? Blank : c;
    }
    setText(laid);
}

} // namespace norvane
