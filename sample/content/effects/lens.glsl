// Sends ripples through the camera's image and parts its colours. It also rounds the corners, as a card's are.
uniform float _Strength;

void main() {
    vec2 outward = uv - 0.5;
    vec2 shift = outward * sin(length(outward) * 45.0 - _Time * 5.0) * 0.05 * _Strength;
    vec3 seen = vec3(texture(_MainTex, uv + shift * 1.5).r, texture(_MainTex, uv + shift).g, texture(_MainTex, uv + shift * 0.5).b);

    vec2 size = vec2(textureSize(_MainTex, 0));
    float corner = length(max(abs(outward) * size - (size / 2.0 - 28.0), 0.0));
    fragColor = vec4(seen, clamp(28.5 - corner, 0.0, 1.0));
}
