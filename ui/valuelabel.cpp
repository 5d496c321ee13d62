/*
 * Draws a label's value so that it is never cut silently, and gives screen readers its text.
 * paintEvent leaves rich text, pictures and text that fits to QLabel. Otherwise it draws the frame
 * itself and, clipped to the contents, either shrinks a single line (drawShrunk) or lays out
 * wrapped lines and elides the last one that fits (drawWrapped), both inside textBox. The first
 * ValueLabel constructed installs an accessibility factory, so labels of this class are given
 * ValueLabelAccessible.
 */
#include "ui/valuelabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

#include "ui/fittext.h"

namespace kavorin::ui {

namespace {

// Name: the accessible name (or the text when there is none); description: the text
// shown, unless a description of its own is set.
class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(ValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Only Name and Description fall back to the label's text, and only while they are empty;
    // every other kind of text comes from QAccessibleWidget.
    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
        if (t == QAccessible::Description && label->accessibleDescription().isEmpty()) return label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* valueLabelFactory(const QString& className, QObject* object) {
    // For any other class this returns nullptr, so that Qt asks its other factories.
    if (className != QLatin1String(ValueLabel::staticMetaObject.className())) return nullptr;
    return new ValueLabelAccessible(static_cast<ValueLabel*>(object));
}

}  // namespace

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The static initializer runs once, at the first construction, so the factory is installed a
    // single time however many labels are made.
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    (void)installed;
}

QString plainToolTip(const QString& text) {
    // A text such as "12,50 €" comes back unchanged; only one that Qt would take as markup is
    // escaped and wrapped.
    if (!Qt::mightBeRichText(text)) return text;
    // Escaped, with blanks and line breaks kept as a plain tooltip keeps them.
    return QStringLiteral("<div style=\"white-space:pre\">%1</div>").arg(text.toHtmlEscaped());
}

QRect ValueLabel::textBox() const {
    // showsWhole measures against the same box that both draw methods draw into, so their idea of
    // "fits" agrees.
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool ValueLabel::showsWhole() const {
    if (text().isEmpty()) return true;
    const QRect box = textBox();
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    // The same alignment and wrap flag a plain label uses give the size it would need; going over
    // in either width or height counts as cut.
    const QRect needed = fontMetrics().boundingRect(box, flags, text());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

void ValueLabel::paintEvent(QPaintEvent* event) {
    const bool richText =
        textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    if (richText || !pixmap().isNull() || showsWhole()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // The clip keeps a left-aligned overlong line from spilling over the frame.
    painter.setClipRect(contentsRect());
    if (wordWrap()) {
        drawWrapped(painter, textBox());
    } else {
        drawShrunk(painter, textBox());
    }
}

void ValueLabel::drawShrunk(QPainter& painter, const QRect& box) const {
    const QFont fitted = fittingFont(font(), text(), box.width(), this);
    painter.setFont(fitted);
    Qt::Alignment align = alignment();
    // Even the smallest fitted font may still be too wide; the alignment then turns left so the
    // beginning shows and the end is clipped.
    if (QFontMetrics(fitted, const_cast<ValueLabel*>(this)).horizontalAdvance(text()) > box.width())
        align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    style()->drawItemText(&painter, box, int(align), palette(), isEnabled(), text(), foregroundRole());
}

void ValueLabel::drawWrapped(QPainter& painter, const QRect& box) const {
    const QString whole = text();
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    QTextLayout layout(whole, font(), const_cast<ValueLabel*>(this));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int lastStart = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // With a lineHeight of 15 and a box 40 high, lines one and two fit (30), and a third would
        // need 45. The second line is then replaced and the loop ends. The first line is always
        // kept, even in a box lower than one line.
        if (!lines.isEmpty() && (lines.size() + 1) * lineHeight > box.height()) {
            // No room for this line: the last one that fits ends the text with "…".
            lines.last() = metrics.elidedText(whole.mid(lastStart).simplified(), Qt::ElideRight, box.width());
            break;
        }
        lastStart = line.textStart();
        lines << whole.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();

    const int height = static_cast<int>(lines.size()) * lineHeight;
    int y = box.top();
    // The offset is negative when the first line is taller than the box; the clip then cuts it at
    // both edges.
    if (alignment() & Qt::AlignVCenter) y += (box.height() - height) / 2;
    if (alignment() & Qt::AlignBottom) y += box.height() - height;
    const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
    for (const QString& line : lines) {
        const QRect place(box.left(), y, box.width(), lineHeight);
        style()->drawItemText(&painter, place, horizontal | Qt::AlignVCenter, palette(), isEnabled(), line,
                              foregroundRole());
        y += lineHeight;
    }
}

}  // namespace kavorin::ui
