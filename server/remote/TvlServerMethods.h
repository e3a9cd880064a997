#pragma once

// The remote methods: every method of the catalogue, answered by the ERP
// adapter through its queue, the downloads that only read on the read
// connections (AdapterHost::read), or, for the three store-served downloads,
// from the server's own store without waiting for the adapter. Replies are
// compressed here, on the caller's thread, as the catalogue's ReplyKind says;
// the pages of the paged downloads are read and compressed ahead of the
// devices' requests and shared between them (SharedPageReads), none showing
// the database of a moment before the device asked. Devices asking for the
// same whole
// download at once share one read (SharedReads); one read anew with the
// bytes another device got takes their compression (CompressedReplies).
//
// Thread-safe: any number of workers may call at once.

#include "remote/RemoteCall.h"

#include "wire/MethodCatalogue.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace vl::server {

class AdapterHost;
class CompressedReplies;
class SharedPageReads;
class SharedReads;

class TvlServerMethods {
public:
    // adapter: null when no ERP adapter is configured; it must outlive this
    // object. storeFile: VELMORA.DB in the program folder.
    TvlServerMethods(AdapterHost* adapter, QString storeFile);
    ~TvlServerMethods();
    TvlServerMethods(const TvlServerMethods&) = delete;
    TvlServerMethods& operator=(const TvlServerMethods&) = delete;

    // Runs method with arguments already checked against the catalogue.
    // Without an adapter a download answers an empty stream (a compressed
    // one included) and an upload throws NoAdapterError. An upload over its
    // limits (UploadLimits) throws before it reaches the adapter queue.
    // Throws AdapterError or records::WireError from the adapter, and what
    // the store throws.
    QByteArray call(const wire::MethodInfo& method, const RemoteArgs& args, const QByteArray& stream) const;

private:
    QByteArray callStore(const wire::MethodInfo& method, const RemoteArgs& args) const;

    AdapterHost* m_adapter;
    QString m_storeFile;
    std::unique_ptr<SharedPageReads> m_pageReads;
    std::unique_ptr<CompressedReplies> m_wholeReplies;
    std::unique_ptr<SharedReads> m_sharedReads;
};

} // namespace vl::server
