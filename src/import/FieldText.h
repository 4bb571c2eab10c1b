// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace cardeon::import {

// A field of another program made into a deck's plain text. Sound references ("[sound:a.mp3]")
// are dropped, for cardeon speaks the text itself; furigana written as 漢字[かんじ] stays as
// written, for cardeon reads it so. Pure logic.
namespace FieldText {
// From HTML: tags dropped, line breaks (<br>, the ends of <div>, <p> and <li>) kept as line
// feeds, the contents of <script> and <style> dropped, character references decoded.
QString fromHtml(QStringView html);
// From text that is no HTML: only the sound references dropped.
QString fromPlain(QStringView text);
} // namespace FieldText

} // namespace cardeon::import
