/*
 * Feeds a folder's images to the reader as if they were camera frames: the constructor lists the
 * files once, and the timer steps through that list.
 */
#include "client/documents/camera/ImageFileFrameSource.h"

#include <QDir>

namespace vl::client {

ImageFileFrameSource::ImageFileFrameSource(const QString& folder, std::chrono::milliseconds interval, QObject* parent)
    : FrameSource(parent)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp")},
        QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names)
        m_files.append(dir.filePath(name));
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &ImageFileFrameSource::nextFrame);
}

void ImageFileFrameSource::start()
{
    if (hasFrames())
        m_timer.start();
}

void ImageFileFrameSource::stop()
{
    m_timer.stop();
}

void ImageFileFrameSource::nextFrame()
{
    // Guards direct calls too: with no files the modulo below would divide by zero.
    if (m_files.isEmpty())
        return;
    const QImage frame(m_files.at(m_next));
    // Moves on before the image is checked, so an unreadable file cannot hold up the sequence;
    // with three files the index runs 0, 1, 2, 0.
    m_next = (m_next + 1) % m_files.size();
    if (!frame.isNull())
        emit frameArrived(frame);
}

} // namespace vl::client
