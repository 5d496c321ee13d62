#include "ui/listbox.h"

#include <QApplication>
#include <QPointer>

#include "core/errors.h"

namespace kavorin::ui {

namespace {

// Runs a change of the items with the index signals of QComboBox ignored.
class InternalChange {
public:
    explicit InternalChange(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~InternalChange() { flag_ = old_; }
    InternalChange(const InternalChange&) = delete;
    InternalChange& operator=(const InternalChange&) = delete;

private:
    bool& flag_;
    bool old_;
};

// One style object for every list, made on first use from the application's style.
QStyle* sharedListBoxStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new ListBoxStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

ListBoxStyle::ListBoxStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

int ListBoxStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

KListBox::KListBox(QWidget* parent) : QComboBox(parent) {
    setStyle(sharedListBoxStyle());
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // Every change of the current item, by code or by the user (popup, arrow keys,
    // wheel), ends here; the text decides whether it counts as a change.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!internal_) syncShown();
    });
}

void KListBox::syncShown() {
    const int index = currentIndex();
    const QString now = index >= 0 ? itemText(index) : QString();
    if (now == shown_) return;
    shown_ = now;
    emit changed();
}

void KListBox::clearItems() {
    {
        InternalChange guard(internal_);
        clear();
    }
    syncShown();
}

void KListBox::addItemText(const QString& text) {
    InternalChange guard(internal_);
    const bool noChoice = currentIndex() < 0;
    addItem(text);
    // A combo box selects the first item put into an empty list; ours keeps no choice.
    if (noChoice) setCurrentIndex(-1);
}

void KListBox::setItemTexts(const QStringList& texts) {
    {
        InternalChange guard(internal_);
        clear();
        addItems(texts);
        setCurrentIndex(-1);
    }
    syncShown();
}

QStringList KListBox::itemTexts() const {
    QStringList texts;
    texts.reserve(count());
    for (int i = 0; i < count(); ++i) texts << itemText(i);
    return texts;
}

void KListBox::removeItemAt(int index) {
    if (index < 0 || index >= count()) throw kavorin::ListIndexError(index, count());
    {
        InternalChange guard(internal_);
        const bool wasChosen = index == currentIndex();
        removeItem(index);
        // Removing the chosen item leaves no choice (a combo box would pick a neighbour).
        if (wasChosen) setCurrentIndex(-1);
    }
    syncShown();
}

void KListBox::choose(int index) {
    if (index < 0 || index >= count()) return;
    setCurrentIndex(index);
}

}  // namespace kavorin::ui
