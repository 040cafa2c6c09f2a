#pragma once

#include <string>

#include "Foundation/IQVShake.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class Label;
class Node;
class Sprite;
}

namespace Quarvel {

class QVData;
class QVMenuBtn;

// The HUD over the world map: a back button that closes the map and a refresh button that
// asks the server for new opponents, priced in credits that double with each paid refresh
// the server counts, beside a stock of free refreshes that grows by one every two hours up
// to eight.
class QVWorldMapUI : public IQVShake, public QVUIElement {
public:
    static constexpr int kFreeInterval = 7200;   // seconds for one more free refresh
    static constexpr int kFreeStockFull = 8;
    static constexpr int kFreeShownMost = 99;

    static QVWorldMapUI* create();
    ~QVWorldMapUI() override;
    bool init() override;

    void setUIVisible(bool visible);
    void setRefreshNumber();
    void refresh(bool flag);
    void onMenuClick(int data);
    void neighbourOnSuccess(QVData* answer);
    void tick(float seconds) override;
    static std::string secondsToTime(int seconds);
    // The credits the next paid refresh costs: 5 x 2^n, at most the largest int.
    static int refreshCost(int paidRefreshes);

    void onShake() override {}

    bool isBusy() const { return busy_; }
    int getCost() const { return cost_; }
    int getCountdown() const { return countdown_; }
    int getFreeCount() const { return freeCount_; }
    void setCountdown(int seconds) { countdown_ = seconds; }
    void setFreeCount(int count) { freeCount_ = count; }
    const std::string& getBottomText() const;
    const std::string& getTopText() const;
    const std::string& getNumberText() const;
    int getRefreshNumberCount() const { return refreshNumberCount_; }
    QVMenuBtn* getRefreshButton() const { return refreshButton_; }
    QVMenuBtn* getBackButton() const { return backButton_; }

    QVWorldMapUI() = default;

private:
    void showFreeOffer();
    void centreCost();

    bool busy_ = false;
    int cost_ = 0;
    int countdown_ = 0;
    int freeCount_ = 0;
    int refreshNumberCount_ = 0;
    QVMenuBtn* refreshButton_ = nullptr;   // children of the HUD
    QVMenuBtn* backButton_ = nullptr;
    platform::Sprite* moneyIcon_ = nullptr;
    platform::Sprite* badge_ = nullptr;
    platform::Label* bottomLabel_ = nullptr;
    platform::Label* topLabel_ = nullptr;
    platform::Label* numberLabel_ = nullptr;
};

} // namespace Quarvel
