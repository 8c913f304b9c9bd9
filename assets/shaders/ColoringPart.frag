// A colourable part: the artwork shows wherever the mask part under the texel is listed in
// "_UnlockParts" (locked entries are -1, unlocked ones their own index), and a pale paper
// look with a faint trace of the artwork elsewhere. The mask's channel, picked by
// "_ChannelMask", holds the part number scaled to 0..1; a value halfway between two parts
// belongs to the lower one.
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec4 v_Uv;
layout(location = 0) out vec4 o_Color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform sampler2D _MaskTex;
uniform vec4 _ChannelMask;
uniform int _PartCount;
uniform float _UnlockParts[32];
uniform vec4 _PaperColor;
uniform float _SketchAmount;

int MaskPart(vec2 uv) {
    // Read the texel itself: filtering would invent part numbers along part borders.
    ivec2 size = textureSize(_MaskTex, 0);
    ivec2 texel = clamp(ivec2(floor(uv * vec2(size))), ivec2(0), size - 1);
    float v = dot(texelFetch(_MaskTex, texel, 0).rgb, _ChannelMask.xyz);
    float scaled = v * float(_PartCount - 1);
    float whole = floor(scaled);
    return int(whole) + (2.0 * (scaled - whole) > 1.0 ? 1 : 0);
}

bool Unlocked(int part) {
    int count = min(_PartCount, 32);
    for (int i = 0; i < 32; ++i) {
        if (i >= count) break;
        if (abs(_UnlockParts[i] - float(part)) < 0.5) return true;
    }
    return false;
}

void main() {
    vec4 art = texture(_MainTex, v_Uv.xy * _MainTex_ST.xy + _MainTex_ST.zw);
    vec4 c;
    if (Unlocked(MaskPart(v_Uv.xy))) {
        c = art * _Color;
    } else {
        c = vec4(_PaperColor.rgb * mix(1.0, Luminance(art.rgb), _SketchAmount), art.a * _PaperColor.a);
    }
    o_Color = Finish(c, v_WorldPos);
}
