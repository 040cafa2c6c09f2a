#pragma once

#include "Game/IQVMode.h"

namespace Quarvel {

// The player's own base: everything is saved.
class QVModeBuild : public IQVMode {
public:
    static QVModeBuild* shared();
    static void purge();

    int name() const override { return 1; }
    void onBaseLoaded(QVData* answer) override;
    void onBaseSaved(QVData* answer) override;
    void exportData() override;
    void diff(QVData* delta) override;

    // The answers of the rating prompt (spelled so): each tells the server with the next
    // save and saves at once.
    void okCallBack();
    void cancleCallBack();

private:
    QVModeBuild() = default;
    void answerRating(int status);
    // The message box's button handlers.
    void onRateConfirmed(void*) { okCallBack(); }
    void onRateDeclined(void*) { cancleCallBack(); }
};

} // namespace Quarvel
