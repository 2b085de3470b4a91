#include "ui/kit/labeled_field.h"

#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qf {

LabeledField::LabeledField(const QString &caption, QWidget *input, QWidget *parent)
    : QWidget(parent)
    , m_caption(new QLabel(caption, this))
    , m_input(input)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_caption->setFont(AppTheme::font(13, QFont::Medium));
    m_caption->setBuddy(input);
    input->setParent(this);
    input->setAccessibleName(caption);
    input->setMinimumHeight(42);
    layout->addWidget(m_caption);
    layout->addWidget(input);
    // Spare height goes to the form's own stretch, never between caption and input.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace qf
