/*
 * Exercises reference counting through a test type that tallies its live instances, so each test
 * can tell when an object was really destroyed. Objects are made either with new, which leaves the
 * first reference with the caller, or autoreleased, which leaves it with the shared pool until
 * drain. The tally and the pool are shared by the tests, so each test must end with nothing alive.
 */
#include "Platform/Core/Ref.h"

#include <gtest/gtest.h>

#include "Platform/Core/Array.h"
#include "Platform/Core/Dictionary.h"

using namespace platform;

namespace {

// Counts live instances so tests can see when the last reference went.
struct Counted : Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(bool ok = true) { return ok; }
};
int Counted::alive = 0;

} // namespace

TEST(RefTest, LastReleaseDestroys) {
    Counted* c = new Counted();
    EXPECT_EQ(c->getReferenceCount(), 1u);
    c->retain();
    c->release();
    EXPECT_EQ(Counted::alive, 1);
    c->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefTest, PoolDrainDropsTheAutoreleasedReference) {
    Counted* kept = createAutoreleased<Counted>();
    // Both objects start with one reference, held by the pool. The extra retain takes kept to 2,
    // so the drain leaves it at 1 and takes dropped to 0.
    Counted* dropped = createAutoreleased<Counted>();
    ASSERT_NE(kept, nullptr);
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefTest, CreateAnswersNullWhenInitFails) {
    EXPECT_EQ(createAutoreleased<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST(RefTest, ContainersRetainWhatTheyHold) {
    Array* array = Array::create();
    StringDictionary* byName = StringDictionary::create();
    IntDictionary* byId = IntDictionary::create();
    array->retain();
    byName->retain();
    byId->retain();
    // After the drain only the three containers hold c, so it must survive two removals and die
    // with the third.
    Counted* c = createAutoreleased<Counted>();
    array->addObject(c);
    byName->setObject(c, "a");
    byId->setObject(c, 7);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(byId->objectForKey(7), c);
    EXPECT_EQ(byName->get<Counted>("a"), c);

    array->removeObject(c);
    byName->setObject(nullptr, "a");   // a null value removes the key
    EXPECT_EQ(byName->count(), 0u);
    EXPECT_EQ(Counted::alive, 1);
    byId->release();                   // the last holder
    EXPECT_EQ(Counted::alive, 0);
    array->release();
    byName->release();
}
