#include "ui/valuelabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kavorin::ui {

namespace {

// Name: the accessible name (or the text when there is none); description: the text
// shown, unless a description of its own is set.
class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(ValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
        if (t == QAccessible::Description && label->accessibleDescription().isEmpty()) return label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* valueLabelFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(ValueLabel::staticMetaObject.className())) return nullptr;
    return new ValueLabelAccessible(static_cast<ValueLabel*>(object));
}

}  // namespace

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace kavorin::ui
