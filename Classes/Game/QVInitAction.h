#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// One step of the start-up queue (language, user check, update check, channel login).
// A step runs from excute() until it calls finish(), which tells the queue to go on.
class QVInitAction : public platform::Ref {
public:
    static constexpr const char* STEP_OVER = "init_excute_step_over";

    virtual bool init() = 0;
    virtual void excute() = 0;             // (spelled so)
    virtual void advanceTime(float dt);    // every frame while the step is current
    // Ends the step; only the first call posts "init_excute_step_over".
    virtual void finish();

    const std::string& getName() const { return name_; }
    bool isFinished() const { return finished_; }
    bool isWaiting() const { return waiting_; }

protected:
    explicit QVInitAction(const std::string& name) : name_(name) {}

    std::string name_;
    bool finished_ = false;
    bool waiting_ = false;   // waiting for an answer of the platform
};

// Sets up the payment platform's channel.
class QVLocaleInit : public QVInitAction {
public:
    static QVLocaleInit* create();
    QVLocaleInit() : QVInitAction("QVLocaleInit") {}
    bool init() override { return true; }
    void excute() override;
};

// Loads the ground scenery in the background and runs the user check with its retries;
// done once the check has succeeded and the scenery has arrived.
class QVUserCheck : public QVInitAction {
public:
    static QVUserCheck* create();
    QVUserCheck() : QVInitAction("QVUserCheck") {}
    bool init() override { return true; }
    void excute() override;
    void advanceTime(float dt) override;
};

// Asks the platform whether the application must be updated; an unanswered or refused
// check is asked again every second.
class QVUpdateInit : public QVInitAction {
public:
    static QVUpdateInit* create();
    QVUpdateInit() : QVInitAction("QVUpdateInit") {}
    bool init() override;
    void excute() override;
    void advanceTime(float dt) override;
    void checkAppUpdate(QVData* answer);

    // The second's accumulator, shared by every update step of the process.
    static double getAccumulator() { return s_accumulator; }
    static void resetAccumulator() { s_accumulator = 0; }

private:
    static double s_accumulator;
};

// Logs the player in to the platform's channel; without a network it shows the network
// error once and tries again two seconds after the popup's button.
class QVChannelLoginInit : public QVInitAction {
public:
    static QVChannelLoginInit* create();
    QVChannelLoginInit() : QVInitAction("QVChannelInit") {}
    ~QVChannelLoginInit() override;
    bool init() override;
    void excute() override;
    void advanceTime(float dt) override;
    void loginResult(QVData* answer);
    void errorCallback();

    bool isNetworkErrorShown() const { return networkErrorShown_; }

private:
    double accumulator_ = 0;
    bool networkErrorShown_ = false;
};

} // namespace Quarvel
