// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/AboutBox.h"

#include "Art.h"
#include "shell/LinkTargets.h"
#include "shell/VersionText.h"
#include "shell/widgets/DialogUnits.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace cardeon::shell {

namespace {

// Builds a fixed-size modal box from labels, a frame and buttons, then lays them out by hand in
// dialog units. The object name given to each item is the link between the two steps: placeItems()
// finds the items by it, so a name must be the same in the constructor and in the table of places.
// The link buttons pass addresses to the opener the caller supplied, and only the OK button
// accepts the dialog. The position is set when the box is shown, from the screen it belongs to.
QLabel *addLine(QWidget *box, const char *name, const QString &text)
{
    auto *label = new QLabel(text, box);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(label->objectName());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps Qt from guessing the format, so that a text with markup characters is shown literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *addButton(QWidget *box, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, box);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(button->objectName());
    // Buttons in a dialog are auto-default from the start, and a focused one would then take over
    // the Enter key from OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Creates the items first and places them last. The opener is called without a check, so it must
// hold a callable: an empty std::function throws when called.
AboutBox::AboutBox(QWidget *owner, UrlOpener openUrl)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("cardeonのﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("AboutIcon"));
    icon->setPixmap(art::pixmap(QStringLiteral("CREST")));
    addLine(this, "ProductLine", VersionText::productLine(VersionText::current()));
    addLine(this, "NoticeLine", QStringLiteral("Copyright (C) 2026 the cardeon developers, GPL-3.0-or-later"));
    // A plain frame and not a label, so the widening of text lines in placeItems() passes it by.
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Band"));
    band->setFrameStyle(QFrame::Box | QFrame::Sunken);
    addLine(this, "CharacterLine", tr("The character Merlin"));
    addLine(this, "CharacterNotice", tr("Merlin is drawn for cardeon and comes with the program."));
    // What the program is built on, with the licenses; the notices hold the full list.
    addLine(this, "TechnologyLine",
        QStringLiteral("Uses Qt (LGPL-3.0), espeak-ng (GPL-3.0-or-later), Flite (BSD-style),\n"
                       "MeCab and its IPADIC dictionary (BSD-style)."));
    auto *home = addButton(this, "HomePageButton", tr("ホームページに行く(&H)"));
    auto *mail = addButton(this, "MailButton", tr("作者にメールを送る(&M)"));
    auto *notices = addButton(this, "NoticesButton", tr("ライセンス情報を見る(&L)"));
    auto *ok = addButton(this, "OkButton", tr("&OK"));
    // The only button that answers Enter, in contrast to what addButton() sets for the others.
    ok->setDefault(true);
    ok->setAutoDefault(true);

    // The box is the context object of the connection, so the lambda cannot run after the box is
    // gone.
    connect(home, &QPushButton::clicked, this, [this] { m_openUrl(LinkTargets::homePage()); });
    connect(mail, &QPushButton::clicked, this, [this] { m_openUrl(LinkTargets::authorMail()); });
    connect(notices, &QPushButton::clicked, this, [this] { m_openUrl(LinkTargets::notices()); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Needs every child to exist, since it looks them up by name.
    placeItems();
    // Without this the focus would start on the first button in the tab order, which opens the
    // home page.
    ok->setFocus();
}

// Centred in the work area of the screen that holds the owner, not over the owner.
void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QWidget *owner = parentWidget();
    // A box without an owner uses the screen it is on itself.
    if (const QScreen *screen = owner ? owner->screen() : this->screen()) {
        const QRect area = screen->availableGeometry();
        // move() sets the corner of the frame, so half the frame's size is taken off the centre,
        // not half the inner size.
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

// Converts the table of places to pixels with the box's current font and applies it. With base
// units of 6 and 13 pixels the box becomes 393 x 244 pixels.
void AboutBox::placeItems()
{
    const DialogUnits units(font());
    struct Place
    {
        const char *name;
        QRect rect;
    };
    // The band starts left of the box and ends right of it (-10 to 280 of 262 units), so its side
    // borders stay out of sight. The text lines end at 257 units at most, which leaves the
    // widening below a valid range.
    const Place places[] = {
        { "AboutIcon", units.rect(4, 6, 20, 20) },
        { "ProductLine", units.rect(31, 5, 100, 8) },
        { "NoticeLine", units.rect(31, 18, 226, 8) },
        { "Band", units.rect(-10, 33, 290, 63) },
        { "CharacterLine", units.rect(31, 43, 68, 8) },
        { "CharacterNotice", units.rect(31, 56, 216, 8) },
        { "TechnologyLine", units.rect(31, 70, 226, 18) },
        { "HomePageButton", units.rect(15, 108, 113, 12) },
        { "MailButton", units.rect(15, 125, 113, 12) },
        { "NoticesButton", units.rect(134, 108, 113, 12) },
        { "OkButton", units.rect(200, 124, 44, 12) },
    };
    const int boxWidth = units.x(262);
    for (const Place &place : places) {
        auto *item = findChild<QWidget *>(QString::fromLatin1(place.name));
        // A name that matches no child is skipped silently, and that item keeps its default
        // geometry.
        if (!item)
            continue;
        // A copy, because a text line may widen it. The icon is a label too, but has no text and
        // keeps its square.
        QRect rect = place.rect;
        // A line's text is never cut: with a wider font than the box was drawn for, or in a
        // longer language, the line reaches further right, up to the box's edge.
        if (auto *line = qobject_cast<QLabel *>(item); line && !line->text().isEmpty())
            rect.setWidth(std::clamp(line->sizeHint().width(), rect.width(), boxWidth - rect.left()));
        item->setGeometry(rect);
    }
    // Puts the band behind its siblings whatever the order of creation, so that it cannot cover
    // the lines inside it.
    if (auto *band = findChild<QWidget *>(QStringLiteral("Band")))
        band->lower();
    // Fixes both the minimum and the maximum size, so the user cannot resize a layout that does
    // not adapt.
    setFixedSize(boxWidth, units.y(150));
}

} // namespace cardeon::shell
