/*
 * Holds the texts and handlers of a message or question dialog and gives the window its button
 * actions and widths. Both factories use one private constructor; a message has empty handlers, so
 * ok() and cancel() do nothing for it.
 */
#include "client/core/dialogs/AskFormLogic.h"

namespace vl::client {

AskFormLogic::AskFormLogic(QString title, QString text, bool cancelVisible, Handler onCancel, Handler onOk)
    : m_title(std::move(title))
    , m_text(std::move(text))
    , m_cancelVisible(cancelVisible)
    , m_onCancel(std::move(onCancel))
    , m_onOk(std::move(onOk))
{
}

AskFormLogic AskFormLogic::message(QString title, QString text)
{
    return AskFormLogic(std::move(title), std::move(text), false, {}, {});
}

AskFormLogic AskFormLogic::question(QString title, QString text, Handler onCancel, Handler onOk)
{
    return AskFormLogic(std::move(title), std::move(text), true, std::move(onCancel), std::move(onOk));
}

void AskFormLogic::ok() const
{
    if (m_onOk)
        m_onOk();
}

void AskFormLogic::cancel() const
{
    if (m_onCancel)
        m_onCancel();
}

std::pair<int, int> AskFormLogic::buttonWidths(int panelWidth) const
{
    if (!m_cancelVisible)
        return {panelWidth, 0};
    // Integer division drops an odd pixel: 401 gives 180 each.
    const int half = panelWidth / 2 - 20;
    return {half, half};
}

} // namespace vl::client
