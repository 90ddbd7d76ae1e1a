/*
 * Registers the descriptions of the engine's vector, colour, rectangle and ray types on the Class
 * objects handed in. Each Describe overload names its type, then adds stored parts, constructors,
 * derived properties and methods. What the vectors have in common comes from one template, and the
 * small functions in the unnamed namespace give the registrations an address with the parameters
 * and order that callers should see.
 */
#include "reflect/maths_classes.h"

#include "reflect/class.h"

namespace veltrane {
namespace {

// Given to the parts a value is made of. Derived members such as magnitude, eulerAngles or center
// are registered without it and with a getter alone.
constexpr Access stored = Authored | Scripted;

// GLM keeps its coordinates in unions, which member pointers cannot name.
template <class V, int axis>
struct Coordinate {
    static float Get(const V& vector) { return vector[axis]; }
    static void Set(V& vector, float value) { vector[axis] = value; }

    static void Describe(Class<V>& type, std::string_view name) {
        // The axis is a template argument, so every coordinate has its own Get and Set, whose
        // addresses can in turn be template arguments. The word template is required because
        // Class<V> depends on V.
        type.template Property<&Get, &Set>(name, stored);
    }
};

// The members shared by Vector2, Vector3 and Vector4. GLM's length, distance and dot are
// overloaded templates without a single address to register, so each gets a wrapper of one fixed
// signature.
template <class V>
struct VectorMembers {
    static V Zero() { return V(0); }
    // A lone scalar fills every component: for Vector3 this is (1, 1, 1), whose magnitude is about
    // 1.732, not 1.
    static V One() { return V(1); }
    static float Magnitude(const V& vector) { return glm::length(vector); }
    static V Unit(const V& vector) { return Normalized(vector); }
    static float Distance(V a, V b) { return glm::distance(a, b); }
    static float Dot(V a, V b) { return glm::dot(a, b); }

    static void Describe(Class<V>& type) {
        Coordinate<V, 0>::Describe(type, "x");
        Coordinate<V, 1>::Describe(type, "y");
        // The length is a constant of the type, so this is settled at compile time. Vector2 stops
        // at y, and Coordinate<Vector2, 2>, which would index past its end, is not instantiated.
        if constexpr (V::length() > 2) Coordinate<V, 2>::Describe(type, "z");
        if constexpr (V::length() > 3) Coordinate<V, 3>::Describe(type, "w");
        type.template Constructor<>();
        type.template Property<&Zero>("zero");
        type.template Property<&One>("one");
        type.template Property<&Magnitude>("magnitude");
        type.template Property<&Unit>("normalized");
        type.template Method<&Distance>("Distance", {"a", "b"});
        type.template Method<&Dot>("Dot", {"a", "b"});
        type.template Method<&Lerp<V>>("Lerp", {"from", "to", "t"});
    }
};

Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
// Callers pass x first, but the braces pass w first: (0, 0, 0, 1) goes on as {1, 0, 0, 0}. All
// four are floats, so a wrong order would still compile.
Quaternion MakeQuaternion(float x, float y, float z, float w) { return {w, x, y, z}; }
Quaternion Identity() { return {}; }
Quaternion Euler(float x, float y, float z) { return FromEuler({x, y, z}); }

// Makes a getter and setter pair from one function that returns a reference to a component, so the
// same function serves for reading and writing.
template <auto part>
struct QuaternionPart {
    // Takes a copy because part wants a non-const reference, which could not bind to a const
    // Quaternion.
    static float Get(Quaternion rotation) { return part(rotation); }
    static void Set(Quaternion& rotation, float value) { part(rotation) = value; }
};
// The parts go by name, not by index as in Coordinate, so they do not depend on the order in which
// a quaternion stores its components.
float& PartX(Quaternion& rotation) { return rotation.x; }
float& PartY(Quaternion& rotation) { return rotation.y; }
float& PartZ(Quaternion& rotation) { return rotation.z; }
float& PartW(Quaternion& rotation) { return rotation.w; }

// The direction field is registered separately and does not pass through here, so a direction
// assigned later is not normalised by this function.
Ray RayAlong(Vector3 origin, Vector3 direction) { return {origin, Normalized(direction)}; }

}  // namespace

void Describe(Class<Vector2>& type) {
    type.Name("Engine.Vector2");
    VectorMembers<Vector2>::Describe(type);
    // Joins the parameterless constructor that VectorMembers has already added. The names follow
    // the order of the parameter types.
    type.Constructor<float, float>({"x", "y"});
}

void Describe(Class<Vector3>& type) {
    type.Name("Engine.Vector3");
    VectorMembers<Vector3>::Describe(type);
    type.Constructor<float, float, float>({"x", "y", "z"});
    // Not among the shared members, because glm::cross takes three-component vectors.
    type.Method<&Cross>("Cross", {"a", "b"});
}

void Describe(Class<Vector4>& type) {
    type.Name("Engine.Vector4");
    VectorMembers<Vector4>::Describe(type);
    type.Constructor<float, float, float, float>({"x", "y", "z", "w"});
}

void Describe(Class<Quaternion>& type) {
    type.Name("Engine.Quaternion");
    type.Property<&QuaternionPart<PartX>::Get, &QuaternionPart<PartX>::Set>("x", stored);
    type.Property<&QuaternionPart<PartY>::Get, &QuaternionPart<PartY>::Set>("y", stored);
    type.Property<&QuaternionPart<PartZ>::Get, &QuaternionPart<PartZ>::Set>("z", stored);
    type.Property<&QuaternionPart<PartW>::Get, &QuaternionPart<PartW>::Set>("w", stored);
    type.Constructor<>();
    // A factory and not a Constructor of four floats, because callers start with x and the type
    // itself with w.
    type.Factory<&MakeQuaternion>({"x", "y", "z", "w"});
    type.Property<&Identity>("identity");
    type.Property<&ToEuler>("eulerAngles");
    type.Method<&Euler>("Euler", {"x", "y", "z"});
    type.Method<&AngleAxis>("AngleAxis", {"degrees", "axis"});
    type.Method<&LookRotation>("LookRotation", {"forward", "up"});
}

void Describe(Class<Color>& type) {
    type.Name("Engine.Color");
    type.Field<&Color::r>("r", stored);
    type.Field<&Color::g>("g", stored);
    type.Field<&Color::b>("b", stored);
    type.Field<&Color::a>("a", stored);
    // Alpha is left to Color's own three-argument constructor.
    type.Constructor<float, float, float>({"r", "g", "b"});
    type.Constructor<float, float, float, float>({"r", "g", "b", "a"});
    type.Property<&Color::White>("white");
    type.Property<&Color::Black>("black");
    type.Property<&Color::Clear>("clear");
    type.Method<&Lerp<Color>>("Lerp", {"from", "to", "t"});
}

void Describe(Class<Color32>& type) {
    type.Name("Engine.Color32");
    type.Field<&Color32::r>("r", stored);
    type.Field<&Color32::g>("g", stored);
    type.Field<&Color32::b>("b", stored);
    type.Field<&Color32::a>("a", stored);
    // Channels are single unsigned bytes. TypeInfo::WriteInteger keeps only the low byte of a
    // number, so 300 would be stored as 44.
    type.Constructor<uint8_t, uint8_t, uint8_t, uint8_t>({"r", "g", "b", "a"});
}

void Describe(Class<Rect>& type) {
    type.Name("Engine.Rect");
    type.Field<&Rect::x>("x", stored);
    type.Field<&Rect::y>("y", stored);
    type.Field<&Rect::width>("width", stored);
    type.Field<&Rect::height>("height", stored);
    type.Constructor<float, float, float, float>({"x", "y", "width", "height"});
    type.Property<&Rect::Size>("size");
    type.Property<&Rect::Center>("center");
    type.Method<&Rect::Contains>("Contains", {"point"});
}

void Describe(Class<RectOffset>& type) {
    type.Name("Engine.RectOffset");
    type.Field<&RectOffset::left>("left", stored);
    type.Field<&RectOffset::right>("right", stored);
    type.Field<&RectOffset::top>("top", stored);
    type.Field<&RectOffset::bottom>("bottom", stored);
    // All four are int32_t, so the names must be kept in the constructor's order by hand; a
    // swapped pair would compile.
    type.Constructor<int32_t, int32_t, int32_t, int32_t>({"left", "right", "top", "bottom"});
}

void Describe(Class<Bounds>& type) {
    type.Name("Engine.Bounds");
    type.Field<&Bounds::center>("center", stored);
    type.Field<&Bounds::extents>("extents", stored);
    type.Property<&Bounds::Size>("size");
    type.Property<&Bounds::Min>("min");
    type.Property<&Bounds::Max>("max");
}

void Describe(Class<Ray>& type) {
    type.Name("Engine.Ray");
    type.Field<&Ray::origin>("origin", stored);
    type.Field<&Ray::direction>("direction", stored);
    type.Factory<&RayAlong>({"origin", "direction"});
    type.Method<&Ray::GetPoint>("GetPoint", {"distance"});
}

}  // namespace veltrane
