uniform float _Burnt;  // from 0, whole, to 1, gone

void main() {
    float fuel = 0.55 + 0.2 * sin(uv.x * 21.0 + sin(uv.y * 13.0) * 2.0) + 0.2 * sin(uv.y * 17.0 + sin(uv.x * 9.0) * 2.0);
    vec4 picture = texture(_MainTex, uv) * color;
    vec3 ember = vec3(1.0, 0.74, 0.4);
    fragColor = vec4(mix(ember, picture.rgb, smoothstep(0.04, 0.12, fuel - _Burnt)), picture.a * smoothstep(0.0, 0.03, fuel - _Burnt));
}
