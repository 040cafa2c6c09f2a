/*
 * Runs the URL image cache against a loopback HTTP server and checks three things: what its
 * callbacks receive, how many downloads reach the server, and when a cached file is fetched again.
 * Callbacks made by record() append to answers_, waitFor() pumps the main thread until enough have
 * come, and downloads() counts from the server's own request log. Tests age a cached file by
 * changing its time on disk instead of waiting. The last test leaves the cache aside and checks
 * the response size limit and an image with an empty address.
 */
#include <gtest/gtest.h>

#include <utime.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/String.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Network/HttpRequest.h"
#include "Platform/Network/HttpResponse.h"
#include "View/Core/QVUrlImage.h"
#include "View/Core/QVUrlImageCache.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

// What each callback received: a path, or "" for null.
class QVUrlImageCacheTest : public testsupport::PlatformTest {
protected:
    // Pending requests are waited for first, because the recorded callbacks write to this fixture
    // and must not run after it is gone. The cache is emptied after that, so a late download does
    // not put a file back.
    void TearDown() override {
        testsupport::pumpMainThreadUntil([] { return platform::HttpClient::shared().getPendingCount() == 0; });
        QVUrlImageCache::purge();
        PlatformTest::TearDown();
    }
    // An object that is not a String fails the cast and is recorded as "" just like null.
    QVUrlImageCache::Callback record() {
        return [this](platform::Ref* object) {
            auto* path = dynamic_cast<platform::String*>(object);
            answers_.push_back(path ? path->getCString() : "");
        };
    }
    // Counts all answers since the test began, not new ones: after three answers, the next one is
    // awaited with waitFor(4).
    bool waitFor(size_t answers) {
        return testsupport::pumpMainThreadUntil([this, answers] { return answers_.size() >= answers; });
    }
    // The path must match exactly. A log that cannot be decoded counts as 0 downloads.
    int downloads(const std::string& path) {
        QVData* requests = QVJson::decode(server_.requests());
        int count = 0;
        for (int i = 0; requests && i < requests->count(); ++i) {
            if (path == requests->getItem(i)->getString("path")) ++count;
        }
        if (requests) requests->release();
        return count;
    }
    // ASSERT_EQ leaves only this helper when it fails; the calling test goes on with the file's
    // old time.
    static void ageFile(const std::string& path, int64_t seconds) {
        struct utimbuf times;
        times.actime = times.modtime = static_cast<time_t>(platform::Clock::epochSeconds() - seconds);
        ASSERT_EQ(0, ::utime(path.c_str(), &times));
    }

    testsupport::LoopbackServer server_;
    std::vector<std::string> answers_;
};

TEST_F(QVUrlImageCacheTest, OneDownloadForTwoRequestsThenTheFileForThreeDays) {
    ASSERT_TRUE(server_.isRunning());
    QVUrlImageCache* cache = QVUrlImageCache::shared();
    const std::string url = server_.baseUrl() + "/pictures/ann.png";
    cache->loadImageAsync(url, record());
    cache->loadImageAsync(url, record());
    // The main thread has not been pumped since the two calls, so the one loader is still at work
    // with both callbacks waiting on it.
    EXPECT_NE(nullptr, cache->getLoader(url));
    EXPECT_EQ(2u, cache->getWaitingCount(url));
    ASSERT_TRUE(waitFor(2));
    const std::string path = cache->getCachePath(url);
    EXPECT_EQ((std::vector<std::string>{path, path}), answers_);
    EXPECT_EQ(1, downloads("/pictures/ann.png"));
    EXPECT_EQ(nullptr, cache->getLoader(url));
    EXPECT_EQ(0u, cache->getWaitingCount(url));
    EXPECT_EQ(0u, path.find(writablePath() + "cache_"));
    EXPECT_TRUE(platform::FileUtils::shared().isFileExist(path));

    // Three days old: still fresh, answered at once.
    ageFile(path, QVUrlImageCache::FRESH_SECONDS);
    cache->loadImageAsync(url, record());
    // No pumping before this check: the callback must have run inside the call. An age equal to
    // the limit still counts as fresh.
    ASSERT_EQ(3u, answers_.size());
    EXPECT_EQ(path, answers_[2]);
    EXPECT_EQ(1, downloads("/pictures/ann.png"));

    // A second older: fetched again.
    ageFile(path, QVUrlImageCache::FRESH_SECONDS + 1);
    cache->loadImageAsync(url, record());
    // The stale file is not handed out in the meantime; the fourth answer comes only after the new
    // download.
    EXPECT_EQ(3u, answers_.size());
    ASSERT_TRUE(waitFor(4));
    EXPECT_EQ(path, answers_[3]);
    EXPECT_EQ(2, downloads("/pictures/ann.png"));
    // The download wrote the file anew, so its age starts over.
    EXPECT_FALSE(cache->isCacheExpired(path));
}

TEST_F(QVUrlImageCacheTest, EmptyAddressAndFailuresAnswerNull) {
    QVUrlImageCache* cache = QVUrlImageCache::shared();
    cache->loadImageAsync("", record());
    ASSERT_EQ(1u, answers_.size());
    EXPECT_EQ("", answers_[0]);
    cache->loadImageAsync("", QVUrlImageCache::Callback());   // no callback: nothing at all

    for (const char* picture : {"/pictures/missing.png", "/pictures/bad.png"}) {
        const std::string url = server_.baseUrl() + picture;
        // answers_ already holds the answer for the empty address, and in the second round the one
        // for the missing picture, so the loop waits for 2 and then 3 answers.
        const size_t before = answers_.size();
        cache->loadImageAsync(url, record());
        ASSERT_TRUE(waitFor(before + 1)) << picture;
        EXPECT_EQ("", answers_.back()) << picture;
        // A failed download must leave no file, or the next request would find it in the cache.
        EXPECT_FALSE(platform::FileUtils::shared().isFileExist(cache->getCachePath(url))) << picture;
        EXPECT_EQ(nullptr, cache->getLoader(url)) << picture;
    }
    EXPECT_EQ(0, downloads(""));
}

TEST_F(QVUrlImageCacheTest, OversizedAnswerFailsTheTransfer) {
    platform::HttpRequest* request = platform::HttpRequest::create();
    request->setUrl(server_.baseUrl() + "/pictures/ann.png");
    request->setMaxResponseSize(10);
    // The three variables start as the opposite of what is expected, so the checks cannot pass
    // unless the callback has set them.
    bool done = false;
    bool succeeded = true;
    size_t bytes = 1;
    request->setResponseCallback(nullptr, [&](platform::HttpClient*, platform::HttpResponse* response) {
        done = true;
        succeeded = response->isSucceed();
        bytes = response->getResponseData().size();
    });
    platform::HttpClient::shared().send(request);
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([&done] { return done; }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(0u, bytes);

    QVUrlImage* image = new QVUrlImage();
    bool called = false;
    // The callback has to run before the call returns, as called is checked at once without
    // pumping.
    image->startLoadImageAsync("", [&called](platform::Ref* object) { called = object == nullptr; });
    EXPECT_TRUE(called);
    EXPECT_EQ(QVUrlImage::IDLE, image->getImageLoadStat());
    image->release();
}

} // namespace
