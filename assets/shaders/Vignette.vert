// The vignette ring: its corners are the screen's corners, and the inner edge (texture
// coordinate 1) moves inwards by "_Width", scaled so the border is equally thick on both
// axes whatever the aspect ratio.
uniform float _Width;
uniform float _Ratio;
uniform float _Vertical;
out float v_Inner;

void main() {
    vec2 p = a_Position.xy;
    float inner = a_Uv0.x;
    vec2 scale = _Vertical > 0.5 ? vec2(1.0, _Ratio) : vec2(1.0 / max(_Ratio, 0.001), 1.0);
    p -= sign(p) * inner * _Width * scale;
    v_Inner = inner;
    gl_Position = vec4(p, 0.0, 1.0);
}
