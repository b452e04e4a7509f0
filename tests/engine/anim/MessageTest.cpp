/*
 * Sends messages by name to game objects and checks which registered methods answer and what
 * argument they receive. The receiving component turns each call into a line of text, so one list
 * shows the method chosen, the converted value and the order. The tests cover argument conversion,
 * disabled and inactive receivers, methods hidden in a subclass, delivery up the parent chain, and
 * the logging of names that nobody answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"

namespace {

class Ear : public engine::Behaviour {
public:
    std::vector<std::string> heard;
    // Not registered as a message; the registered methods all record through it.
    void Note(const std::string& what) { heard.push_back(what); }
    void Ping() { Note("Ping"); }
    void Hit(float amount) {
        std::ostringstream s;
        // A stream writes 3.0f as "3" and 2.5f as "2.5", while std::to_string would pad both to
        // six decimals and break the expected texts.
        s << "Hit:" << amount;
        Note(s.str());
    }
    void SetStep(int step) { Note("SetStep:" + std::to_string(step)); }
    void Say(const std::string& text) { Note("Say:" + text); }

private:
    // Secret is private, yet the registration outside the class has to name it; this macro gives
    // the registration that access.
    ENGINE_REFLECTABLE(Ear);
    void Secret() { Note("Secret"); }
};

// Hides the base's Ping; everything else it answers through the base's registration.
class LoudEar : public Ear {
public:
    void Ping() { Note("LoudPing"); }
};

}  // namespace

REGISTER_MESSAGES(Ear, MESSAGE(Ping), MESSAGE(Hit), MESSAGE(SetStep), MESSAGE(Say), MESSAGE(Secret));
// Only Ping is listed, because SetStep and the others are found through the registration of Ear.
REGISTER_MESSAGES(LoudEar, MESSAGE(Ping));

namespace {

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        body = world->CreateObject("Body");
        ear = body->AddComponent<Ear>();
    }
    std::unique_ptr<engine::World> world;
    engine::Object* body = nullptr;
    Ear* ear = nullptr;
};

// An empty arg stands for a message sent without one.
struct ArgCase {
    const char* name;
    const char* call;
    engine::MessageArg arg;
    const char* heard;
};
void PrintTo(const ArgCase& c, std::ostream* os) {
    *os << c.name;
}
class MessageArgTest : public MessageTest, public ::testing::WithParamInterface<ArgCase> {};

// The receiving method's parameter decides the conversion, not the kind that was sent. A float
// meant for an int loses its fraction towards zero, so 2.9 becomes 2 and -2.9 becomes -2. A value
// outside the int range gives 0, which needs a check first, since a plain cast would be undefined
// behaviour. A method with no parameter ignores the argument.
TEST_P(MessageArgTest, TheReceiverGetsTheKindItDeclares) {
    EXPECT_TRUE(engine::SendMessage(*body, GetParam().call, GetParam().arg));
    EXPECT_EQ(ear->heard, (std::vector<std::string>{GetParam().heard}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageArgTest,
                         ::testing::Values(ArgCase{"NoArgument", "Ping", {}, "Ping"},
                                           ArgCase{"ArgumentIgnored", "Ping", 5, "Ping"},
                                           ArgCase{"Float", "Hit", 2.5f, "Hit:2.5"},
                                           ArgCase{"IntAsFloat", "Hit", 3, "Hit:3"},
                                           ArgCase{"Int", "SetStep", 3, "SetStep:3"},
                                           ArgCase{"FloatTruncatedToInt", "SetStep", 2.9f, "SetStep:2"},
                                           ArgCase{"NegativeFloatToInt", "SetStep", -2.9f, "SetStep:-2"},
                                           ArgCase{"FloatBeyondIntIsZero", "SetStep", 1e20f, "SetStep:0"},
                                           ArgCase{"Text", "Say", "hi", "Say:hi"},
                                           ArgCase{"PrivateMethod", "Secret", {}, "Secret"}));

TEST_F(MessageTest, EveryReceiverOfAnActiveObjectAnswersDisabledOnesToo) {
    Ear* second = body->AddComponent<Ear>();
    // Disabling a component does not stop it from answering; only an inactive object does that.
    second->setEnabled(false);
    EXPECT_TRUE(engine::SendMessage(*body, "Ping"));
    EXPECT_EQ(ear->heard.size(), 1u);
    EXPECT_EQ(second->heard.size(), 1u);

    body->SetActive(false);
    // DeliverMessage returns the number of receivers that answered, where SendMessage returns just
    // whether there was one.
    EXPECT_EQ(engine::DeliverMessage(*body, "Ping"), 0);
    EXPECT_EQ(ear->heard.size(), 1u);
}

// The derived Ping replaces the base's and is called once; the base version is not called in
// addition.
TEST_F(MessageTest, SubclassesAnswerWithTheirOwnMethodFirst) {
    auto* loud = world->CreateObject("Loud")->AddComponent<LoudEar>();
    engine::SendMessage(*loud->gameObject(), "Ping");
    engine::SendMessage(*loud->gameObject(), "SetStep", 4);
    EXPECT_EQ(loud->heard, (std::vector<std::string>{"LoudPing", "SetStep:4"}));
}

// Arm has no receiver, and the message passes through it to Body. Hand's own answer does not end
// the climb, unlike an animation event, which stops at the nearest object that answers.
TEST_F(MessageTest, UpwardsReachesEveryParent) {
    engine::Object* arm = world->CreateObject("Arm", body);
    engine::Object* hand = world->CreateObject("Hand", arm);
    Ear* handEar = hand->AddComponent<Ear>();
    EXPECT_TRUE(engine::SendMessageUpwards(*hand, "Say", "up"));
    EXPECT_EQ(handEar->heard, (std::vector<std::string>{"Say:up"}));
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"Say:up"}));
}

TEST_F(MessageTest, AnUnansweredNameIsLoggedOncePerName) {
    std::vector<std::string> errors;
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    // Three sends fail but only two names are involved. The second send goes by the upwards route
    // and still adds no error, so both routes share the record of names already reported.
    EXPECT_FALSE(engine::SendMessage(*body, "NobodyAnswersThis"));
    EXPECT_FALSE(engine::SendMessageUpwards(*body, "NobodyAnswersThis"));
    EXPECT_FALSE(engine::SendMessage(*body, "NorThisOne"));
    // The callback refers to the local errors, and the ASSERT below can leave the test early, so
    // the subscription is ended first.
    engine::Log::Unsubscribe(id);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("NobodyAnswersThis"), std::string::npos);
    EXPECT_NE(errors[1].find("NorThisOne"), std::string::npos);
}

}  // namespace
