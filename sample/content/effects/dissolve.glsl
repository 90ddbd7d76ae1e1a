uniform float _Burnt;  // from 0, whole, to 1, gone

void main() {
    vec2 waves = sin(uv * vec2(15.0, 12.0) + sin(uv.yx * vec2(11.0, 7.0)) * 2.0);
    float fuel = 0.55 + 0.2 * (waves.x + waves.y) - _Burnt;
    vec4 picture = texture(_MainTex, uv) * color;
    vec3 ember = vec3(1.0, 0.74, 0.4);
    fragColor = vec4(mix(ember, picture.rgb, smoothstep(0.04, 0.12, fuel)), picture.a * smoothstep(0.0, 0.03, fuel));
}
