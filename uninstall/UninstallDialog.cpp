// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/UninstallDialog.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace cardeon::uninstall {

namespace {

// Builds the uninstall question as a small window of fixed size, with a label and two buttons at
// fixed pixel positions. The constructor does all the set-up. After that a click on a button, or
// Esc by way of reject(), ends the dialog through done() with one of the two result codes.
constexpr int dialogWidth = 240;
constexpr int dialogHeight = 120;

// A proportional gothic face with Japanese glyphs, at 10 points.
QFont questionFont()
{
    const QStringList families = QFontDatabase::families();
    for (const QString &wanted :
        { QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP") }) {
        // QFont takes a family that isn't installed and silently substitutes another, so the name
        // is checked first.
        if (families.contains(wanted))
            return QFont(wanted, 10);
    }
    QFont font;
    font.setPointSize(10);
    return font;
}

} // namespace

UninstallDialog::UninstallDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("UninstallDialog"));
    setWindowTitle(QStringLiteral("cardeon"));
    setFont(questionFont());
    setFixedSize(dialogWidth, dialogHeight);

    auto *question = new QLabel(tr("cardeonをアンインストールしますか？"), this);
    question->setObjectName(QStringLiteral("Question"));
    question->setGeometry(18, 16, 204, 20);

    m_yes = new QPushButton(tr("はい(&Y)"), this);
    m_yes->setObjectName(QStringLiteral("YesButton"));
    // Yes ends at x = 17 + 82 = 99 and No starts at 123, which leaves a gap of 24 pixels.
    m_yes->setGeometry(17, 58, 82, 26);
    m_yes->setDefault(true);
    m_no = new QPushButton(tr("いいえ(&N)"), this);
    m_no->setObjectName(QStringLiteral("NoButton"));
    m_no->setGeometry(123, 58, 82, 26);

    connect(m_yes, &QPushButton::clicked, this, [this] { done(yesResult); });
    connect(m_no, &QPushButton::clicked, this, [this] { done(noResult); });

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - dialogWidth / 2, area.height() / 2 - dialogHeight / 2);
    }
}

// The base class would end with 0, which is neither of the two results.
void UninstallDialog::reject() { done(noResult); }

} // namespace cardeon::uninstall
