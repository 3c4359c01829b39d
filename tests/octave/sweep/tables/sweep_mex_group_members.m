function t = sweep_mex_group_members ()
  % [groups, counts] = mex_group_members (labels) or (labels, K)
  labels = [2 1 2 0 3];
  t.inputs = {'labels', 'K'};
  t.forms = {{labels}
             {labels, 5}
             {[1 2; 2 1], 2}};
  t.outputs = 2;
  t.extra = {
    'K one below the largest label', {labels, 2}
    'K 0, labels 1..3',              {labels, 0}
    'K -1',                          {labels, -1}
    'K 2.9',                         {labels, 2.9}
    'K NaN',                         {labels, NaN}
    'K 2^31',                        {labels, 2^31}
    'K 2^31 - 1',                    {labels, 2^31 - 1}
    'K empty',                       {labels, []}
    'K int32 intmin',                {labels, intmin('int32')}
    'labels empty, K 0',             {[], 0}
    'labels empty',                  {[]}
    'labels all negative',           {[-1 -2]}
    'labels all 0',                  {[0 0 0]}
    'labels 2^31 - 1, K 1',          {[1 2^31-1], 1}
    'labels -2^31 + 1',              {[-2^31+1 1]}
    'labels -2^31',                  {[-2^31 1]}
    'labels 2^31',                   {[1 2^31]}
    'labels NaN',                    {[1 NaN]}
    'labels uint32 2^32 - 1',        {uint32([1 2^32-1])}
    'labels int32 intmin',           {int32([1 -2^31]), 3}
    'labels single NaN',             {single([1 NaN])}
    'labels 0 x 2^40, K 1',          {zeros(0, 2^40), 1}
    'labels 3-D',                    {cat(3, [1 2], [2 1])}
  };
end
