#include "reflect/class.h"

#include <gmock/gmock.h>

namespace veltrane::Shapes {

struct Circle : Object {
    static void Describe(Class<Circle>& type) {
        type.Field<&Circle::radius>("radius", Authored);
        type.Method<Overload<int32_t, Vector2&>(&Circle::Measure)>("Measure", {"factor", "size"});
        type.Method<Overload<std::string_view>(&Circle::Measure)>("Measure", {"unit"});
        type.Property<[](const Circle& self) { return self.radius * 2; }>("diameter");
        type.Event<&Circle::resized>("resized", {"unit", "circle"});
    }

    void Measure(int32_t factor, Vector2& size) const { size = Vector2(radius * factor); }
    std::optional<std::string> Measure(std::string_view unit) const { return std::string(unit); }

    float radius = 2;
    Event<const std::string&, Circle&> resized;
};

struct UndescribedCircle : Circle {};

namespace {

TEST(ClassDescription, RegistersItselfAndServesUndescribedSubclasses) {
    const ClassInfo* type = ClassRegistry::Find("Circle");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "Shapes.Circle");
    EXPECT_EQ(&Make<UndescribedCircle>()->GetClass(), type);
    EXPECT_EQ(type->FindProperty("radius", Scripted), nullptr);
}

TEST(ClassDescription, CallsMembersThroughUntypedValues) {
    const Ref<Object> circle = ClassOf<Circle>().create();
    float radius = 5, diameter = 0;
    circle->GetClass().FindProperty("radius", Authored)->set(circle.Get(), &radius);
    circle->GetClass().FindProperty("diameter", Scripted)->get(circle.Get(), &diameter);
    EXPECT_EQ(diameter, 10);

    const MethodInfo& measure = *circle->GetClass().FindMethod("Measure", Scripted);
    int32_t factor = 3;
    Vector2 size;
    void* const arguments[] = {&factor, &size};
    measure.call(circle.Get(), arguments, nullptr);
    EXPECT_TRUE(measure.signature->parameters[1].out);
    EXPECT_EQ(size, Vector2(15));
}

TEST(ClassDescription, AForeignFunctionCanHandleAnEvent) {
    struct Recorder : ForeignFunction {
        void Invoke(const Signature& signature, void* const* arguments, void*) override {
            text = *static_cast<std::string*>(arguments[0]);
            sender = signature.parameters[1].type->getObject(arguments[1]);
        }
        std::string text;
        Object* sender = nullptr;
    };
    const auto recorder = std::make_shared<Recorder>();
    const Ref<Circle> circle = Make<Circle>();
    const MethodInfo& add = *circle->GetClass().FindMethod("add_resized", Scripted);
    const Value handler(*add.signature->parameters[0].type);
    add.signature->parameters[0].type->setTarget(handler.Get(), recorder);
    void* const arguments[] = {handler.Get()};
    add.call(static_cast<Object*>(circle.Get()), arguments, nullptr);

    circle->resized("bigger", *circle);
    EXPECT_EQ(recorder->text, "bigger");
    EXPECT_EQ(circle, recorder->sender);
}

TEST(Handle, ReadsAsMissingOnceTheLastOwnerIsGone) {
    Ref<Circle> circle = Make<Circle>();
    const Handle<Circle> handle = circle;
    EXPECT_EQ(handle, circle.Get());
    circle = nullptr;
    EXPECT_FALSE(handle);
    EXPECT_THROW(*handle, Error);
}

}  // namespace
}  // namespace veltrane::Shapes
