#include "client/documents/camera/ReadBarkodLogic.h"

#include <QMetaObject>

namespace vl::client {

namespace {

constexpr int kDecodeEveryNthFrame = 4;

} // namespace

ReadBarkodLogic::ReadBarkodLogic(std::unique_ptr<FrameSource> source, std::shared_ptr<const BarcodeDecoder> decoder,
                                 QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_decoder(std::move(decoder))
{
    m_pool.setMaxThreadCount(1);
    m_startTimer.setSingleShot(true);
    connect(&m_startTimer, &QTimer::timeout, this, [this] {
        if (m_closed)
            return;
        if (m_source)
            m_source->start();
        m_active = true;
    });
    if (m_source)
        connect(m_source.get(), &FrameSource::frameArrived, this, &ReadBarkodLogic::onFrame);
}

ReadBarkodLogic::~ReadBarkodLogic()
{
    close();
}

void ReadBarkodLogic::start(std::chrono::milliseconds delay)
{
    if (m_closed)
        return;
    m_frameCount = 0;
    m_lastBarkod.clear();
    m_startTimer.start(delay);
}

void ReadBarkodLogic::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_active = false;
    m_startTimer.stop();
    if (m_source) {
        m_source->stop();
        disconnect(m_source.get(), nullptr, this, nullptr);
    }
    m_pool.waitForDone();
}

void ReadBarkodLogic::onFrame(const QImage& frame)
{
    if (m_closed)
        return;
    ++m_frameCount;
    emit frameShown(frame);
    if (!m_active || m_scanInProgress || m_frameCount % kDecodeEveryNthFrame != 0)
        return;
    m_scanInProgress = true;
    const QImage copy = frame.copy();
    // close() waits for this task, so the object outlives it; the queued
    // call is dropped by Qt when the object is gone before it is delivered.
    m_pool.start([this, copy, decoder = m_decoder] {
        std::optional<QString> text;
        try {
            text = decoder->decode(copy);
        } catch (...) {
            // A picture the decoder chokes on is a frame without a code.
        }
        // Free before the result is posted, so whoever receives it finds
        // the reader ready for the next frame.
        m_scanInProgress = false;
        if (text && m_active)
            QMetaObject::invokeMethod(
                this, [this, value = *text] { onDecoded(value); }, Qt::QueuedConnection);
    });
}

void ReadBarkodLogic::onDecoded(const QString& text)
{
    if (m_closed)
        return;
    m_lastBarkod = text;
    emit barkodRead(text);
}

bool ReadBarkodLogic::collect()
{
    if (m_lastBarkod.isEmpty())
        return false;
    m_codes.append(m_lastBarkod);
    emit codesChanged();
    return true;
}

bool ReadBarkodLogic::remove(int index)
{
    if (index < 0 || index >= m_codes.size())
        return false;
    m_codes.removeAt(index);
    emit codesChanged();
    return true;
}

QString ReadBarkodLogic::countText() const
{
    return QStringLiteral("(%1)").arg(m_codes.size());
}

} // namespace vl::client
